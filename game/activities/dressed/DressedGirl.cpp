/*
 * Assembles the girl's sprites under one parent from two inputs: a layout that says where and in
 * what order, and the shared globals that say what she wears. buildDressedGirl() walks the
 * layout's part list and hands the make-up and outfit groups to helpers, which first give an item
 * its unworn look and then override it with a stored choice. The globals are read here and not
 * written, so a choice must be stored before the call to show on her.
 */
#include "game/activities/dressed/DressedGirl.h"

#include <string>

#include "engine/scene/Sprite.h"
#include "game/core/SharedState.h"

namespace dressed {

namespace {

constexpr const char* kWhitePart = "DP_Char_WhitePart.png";
constexpr const char* kShadow = "DP_Char_shadow.png";
constexpr const char* kBody = "DP_Body.png";
constexpr const char* kExtraHand = "DP_ExtraHand.png";
constexpr const char* kDefaultDress = "DP_Def_Dress.png";
constexpr const char* kMakeupPattern = "DP_MaintainItem_%d_%d.png";  // (category, item)
constexpr const char* kOutfitPattern = "DP_UseItems_%d_%d.png";      // (category, item)
constexpr const char* kHairPattern = "DP_MainTainHair_%d_%d.png";    // (style, colour)
constexpr int kWorn = 255;

// Returns null when the picture gives no sprite, with nothing added to the parent; callers then
// leave the member null or skip the item.
engine::Sprite* addLayer(engine::Node* parent, const std::string& picture, const Placed& placed,
                         const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (!sprite) return nullptr;
    sprite->setName(name);
    sprite->setAnchorPoint(placed.anchor);
    sprite->setPosition(placed.position);
    parent->addChild(sprite, placed.z);
    return sprite;
}

// Make-up items 3 and 4 wait hidden until the make-up activity has put
// something there; 1, 2 and 5 show their first picture.
bool makeupShownByDefault(int d) { return d != 3 && d != 4; }

void addMakeup(engine::Node* parent, const GirlLayout& layout, DressedGirl& girl) {
    for (int d = 1; d <= kMakeupItems; ++d) {
        engine::Sprite* item = addLayer(parent, frame::formatPicture(kMakeupPattern, d, 1), layout.makeup[d - 1],
                                        "makeupItem" + std::to_string(d));
        if (!item) continue;
        item->setVisible(makeupShownByDefault(d));
        // A stored choice shows the item even where the default hides it: with 2 stored for item
        // 3, DP_MaintainItem_3_2.png becomes visible.
        if (const int chosen = MaintainMKToDP[static_cast<size_t>(d)]) {
            item->setTexture(frame::formatPicture(kMakeupPattern, d, chosen));
            item->setVisible(true);
        }
        girl.makeupItems.push_back(item);
    }
}

void addOutfit(engine::Node* parent, const GirlLayout& layout, DressedGirl& girl) {
    for (int k = 1; k <= kOutfitCategories; ++k) {
        engine::Sprite* item = addLayer(parent, frame::formatPicture(kOutfitPattern, k, 1), layout.outfit[k - 1],
                                        "useItem" + std::to_string(k));
        if (!item) continue;
        if (layout.unwornHidden) {
            item->setVisible(false);
        } else {
            item->setOpacity(0);
        }
        // Opacity and visibility are both set because the unworn state above changed one or the
        // other, depending on the layout.
        if (const int worn = MaintainDPToPhoto[static_cast<size_t>(k)]) {
            item->setTexture(frame::formatPicture(kOutfitPattern, k, worn));
            item->setOpacity(kWorn);
            item->setVisible(true);
        }
        girl.useItems.push_back(item);
    }
}

std::string hairPicture(const GirlLayout& layout) {
    // The colour counts only together with a style: style 2 and colour 3 give
    // DP_MainTainHair_2_3.png, while style 0 ignores the colour.
    return storeHair != 0 ? frame::formatPicture(kHairPattern, storeHair, storeHairColor) : layout.defaultHair;
}

}  // namespace

bool wearsGarment() {
    return MaintainDPToPhoto[kTop] != 0 || MaintainDPToPhoto[kBottom] != 0 || MaintainDPToPhoto[kDress] != 0;
}

DressedGirl buildDressedGirl(engine::Node* parent, const GirlLayout& layout) {
    DressedGirl girl;
    if (!parent) return girl;
    // partCount can cut the order short, and the array size caps it. The photo shoot's count of 7
    // stops before index 7, where its Body entry stands, so girl.body stays null there.
    for (int p = 0; p < layout.partCount && p < static_cast<int>(layout.order.size()); ++p) {
        switch (layout.order[static_cast<size_t>(p)]) {
            case GirlPart::WhitePart:
                girl.whitePart = addLayer(parent, kWhitePart, layout.whitePart, "whitePart");
                break;
            case GirlPart::Makeup: addMakeup(parent, layout, girl); break;
            case GirlPart::Shadow: girl.shadow = addLayer(parent, kShadow, layout.shadow, "shadow"); break;
            case GirlPart::Body: girl.body = addLayer(parent, kBody, layout.body, "girlBody"); break;
            case GirlPart::ExtraHand:
                girl.extraHand = addLayer(parent, kExtraHand, layout.extraHand, "extraHand");
                break;
            case GirlPart::Outfit: addOutfit(parent, layout, girl); break;
            case GirlPart::DefaultDress:
                girl.defaultDress = addLayer(parent, kDefaultDress, layout.defaultDress, "defaultDress");
                // wearsGarment() reads the stored array rather than the sprites, so the result is
                // the same wherever DefaultDress stands relative to Outfit in the order.
                if (girl.defaultDress && wearsGarment()) girl.defaultDress->setVisible(false);
                break;
            case GirlPart::Hair: girl.hair = addLayer(parent, hairPicture(layout), layout.hair, "hairPicture"); break;
        }
    }
    return girl;
}

}  // namespace dressed
