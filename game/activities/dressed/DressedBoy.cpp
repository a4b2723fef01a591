/*
 * Stacks the boy's layers onto a given sprite, each one created, named, placed and parented by the
 * same helper. dressBoy() starts each clothing item at picture 1 with its table visibility, then
 * for a stored outfit lays the BoyDressupStore choice over that, and hands back pointers to the
 * layers. wearBoyDefault() puts a single item back to that starting look and leaves the store as
 * it is.
 */
#include "game/activities/dressed/DressedBoy.h"

#include <string>

#include "engine/Engine.h"
#include "game/core/SharedState.h"
#include "game/frame/EyeBlink.h"

namespace dressed {

namespace {

constexpr const char* kShadow = "BoyDP_Shadow.png";
constexpr const char* kEyeBlink = "BoyDP_EyeBlink.png";
constexpr const char* kItemPattern = "BoyDP_UseItems_%d_%d.png";  // (category, item)

engine::Sprite* addLayer(engine::Sprite* boy, const std::string& picture, const BoyLayer& layer,
                         const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (!sprite) return nullptr;
    sprite->setName(name);
    sprite->setAnchorPoint(layer.anchor);
    sprite->setPosition(layer.position);
    sprite->setVisible(layer.shownByDefault);
    boy->addChild(sprite, layer.z);
    return sprite;
}

}  // namespace

void wearBoyDefault(engine::Sprite* item, int k) {
    // k is checked before it becomes the index k - 1 into kBoyItems, so 0 or 7 leaves the item
    // unchanged.
    if (!item || k < 1 || k > kBoyCategories) return;
    item->setTexture(frame::formatPicture(kItemPattern, k, 1));
    item->setVisible(kBoyItems[static_cast<size_t>(k - 1)].shownByDefault);
}

DressedBoy dressBoy(engine::Sprite* boy, BoyOutfit outfit) {
    DressedBoy dressed;
    if (!boy) return dressed;
    dressed.shadow = addLayer(boy, kShadow, kBoyShadow, "boyShadow");
    dressed.eyeBlink = addLayer(boy, kEyeBlink, kBoyEyeBlink, "boyEyeBlink");
    frame::EyeBlink(dressed.eyeBlink).open();
    for (int k = 1; k <= kBoyCategories; ++k) {
        const BoyLayer& layer = kBoyItems[static_cast<size_t>(k - 1)];
        engine::Sprite* item =
            addLayer(boy, frame::formatPicture(kItemPattern, k, 1), layer, "boyItem" + std::to_string(k));
        if (!item) continue;
        if (outfit == BoyOutfit::Stored) {
            // A stored 0 keeps the default look. With 3 stored for category 4, the hidden item
            // takes BoyDP_UseItems_4_3.png and is shown.
            if (const int n = BoyDressupStore[static_cast<size_t>(k)]) {
                item->setTexture(frame::formatPicture(kItemPattern, k, n));
                item->setVisible(true);
            }
        }
        dressed.items.push_back(item);
    }
    return dressed;
}

}  // namespace dressed
