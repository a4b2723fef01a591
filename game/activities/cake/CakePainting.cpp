// The cake's painting and eating, both on render targets of the content
// layer's size (frame::EraseCanvas: texel (x, y) lies over content point
// (x, y)).
//
// Painting: the current paint layer holds a copy of what the cake showed
// before the colour under it was chosen; strokes erase the copy, so the
// colour shows through. A colour chosen after painting flattens the layer
// and the old colour into a new layer (CapturePhoto), which is saved as
// "BGS.png" and read back (TextureSpriteGet) and copied into the layer
// again (RenderCreate), while the new colour waits underneath.
//
// The layer made by the capture already shows the flattened cake, so when
// the picture cannot be saved or read back the layer simply stays as it is:
// painting goes on, and no older picture is ever shown. When not even the
// new layer can be made, the colour is not changed either, so the strokes
// keep their colour. Only the current
// layer is held, and the previous one until it leaves the scene; a layer
// cleared by a new cake is used again for the next first layer.
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "game/activities/cake/CakeDecoration.h"
#include "game/activities/cake/CakeDecorationTables.h"
#include "game/core/SharedState.h"
#include "game/frame/Builders.h"
#include "game/frame/Placement.h"
#include "game/frame/SceneCapture.h"
#include "game/frame/Sounds.h"

using namespace engine;
using namespace cake;

namespace {
constexpr const char* kPaintLayerName = "paintLayer";
constexpr const char* kLeavingLayerName = "leavingPaintLayer";
constexpr float kStampSpacing = 1;  // units between two stamps of a stroke

void emptyTextureCache() { TextureCache::getInstance()->removeAllTextures(); }
}  // namespace

void CakeDecoration::chooseColour(int n) {
    paintArmed = true;
    lockInput(kColourLock);
    if (paintLayerIndex != 0 && paintedSinceCapture && !CapturePhoto()) {
        // The strokes could not be flattened (no render target could be
        // made): a new colour under the layer would recolour them, and the
        // picture of an earlier flattening would cover them. Layer and
        // colour stay as they are, so the cake keeps what was painted.
        log("cake", "the painted cake could not be flattened; colour %d not applied", n);
        callIndication();
        return;
    }
    cakeColor->setTexture(frame::formatPicture(kColourPattern, cakeNumber, n));
    if (paintLayerIndex != 0 && !paintedSinceCapture) {
        // The unpainted layer still covers the cake; the new colour waits under it.
        callIndication();
        return;
    }
    paintedSinceCapture = false;
    scheduleOnce([this](float) { RenderCreate(); }, kPaintLayerDelay, "RenderCreate");
    callIndication();
}

void CakeDecoration::callIndication() {
    if (hintShown || !rubHint) return;
    hintShown = true;
    rubHint->setVisible(true);
    rubHint->stopAllActions();
    rubHint->setPosition(kRubHintStart);
    rubHint->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(kRubHintLeg, kRubHintPath[0]), MoveTo::create(kRubHintLeg, kRubHintPath[1]),
                         MoveTo::create(kRubHintLeg, kRubHintPath[2]), Place::create(kRubHintStart))));
}

void CakeDecoration::RenderCreate() {
    plateShadow->setVisible(false);
    if (paintLayerIndex == 0) {
        // The first layer: a copy of the bare cake over the colour.
        if (paintLayer.isPresent() || paintLayer.create(contentLayer, kPaintLayerZ, kPaintLayerName)) {
            paintLayerIndex = 1;
            paintLayer.target()->setVisible(true);
            paintLayer.copy({cakeColor, cake});  // the colour is still hidden: only the cake
        }
        emptyTextureCache();
        cakeColor->setVisible(true);
    } else if (photoPicture) {
        // The picture just read back goes into the layer the capture made.
        photoPicture->setVisible(true);
        photoPicture->setPosition(photoPicture->getPosition() + frame::contentLayerOrigin());
        paintLayer.copy({photoPicture});
        photoPicture->setPosition(kPhotoPictureAt);
        emptyTextureCache();
        photoPicture->setVisible(false);
    }
    plateShadow->setVisible(true);
}

bool CakeDecoration::CapturePhoto() {
    const frame::EraseCanvas previous = paintLayer;
    frame::EraseCanvas flattened;
    if (!flattened.create(contentLayer, kPaintLayerZ, kPaintLayerName)) return false;  // the old layer goes on
    plateShadow->setVisible(false);
    ++paintLayerIndex;
    paintLayer = flattened;
    paintLayer.copy({cakeColor, previous.target()});  // what the screen shows of the cake

    frame::PictureSave save;
    save.fileName = kSavedPicture;
    save.emptyTextureCache = true;
    save.replaceOlder = true;  // a failed save leaves no older picture behind
    save.owner = this;
    save.done = [](bool ok, const std::string& path) {
        if (!ok) log("cake", "the painted cake could not be saved as %s; painting goes on", path.c_str());
    };
    frame::saveToFile(paintLayer.target(), save);

    if (RenderTexture* old = previous.target()) {
        old->setName(kLeavingLayerName);
        old->runAction(RemoveSelf::create());
    }
    scheduleOnce([this](float) { TextureSpriteGet(); }, kPictureLoadDelay, "TextureSpriteGet");
    plateShadow->setVisible(true);
    return true;
}

void CakeDecoration::TextureSpriteGet() {
    const std::string path = FileUtils::getInstance()->getWritablePath() + kSavedPicture;
    if (photoPicture) {
        photoPicture->removeFromParent();
        photoPicture = nullptr;
    }
    photoPicture = frame::loadSavedPicture(path);
    if (!photoPicture) return;  // RenderCreate leaves the layer as the capture made it
    photoPicture->setName("photoPicture");
    photoPicture->setPosition(kPhotoPictureAt);
    photoPicture->setScale(frame::layerScale());
    contentLayer->addChild(photoPicture, kPaintLayerZ);
}

void CakeDecoration::startStroke(Vec2 point) {
    if (!paintArmed || !cake->getBoundingBox().containsPoint(point)) return;
    cake->setTag(1);
    strokePoint = lastStrokePoint = point;
    rubHint->stopAllActions();
    rubHint->setVisible(false);
}

void CakeDecoration::moveStroke(Vec2 point) {
    strokePoint = point;
    if (soundThrottle->getNumberOfRunningActions() == 0) {
        soundThrottle->runAction(DelayTime::create(kPaintSoundGap));
        frame::playSound(kPaintSound);
    }
    paintedSinceCapture = true;  // even a move too short to draw
    if (lastStrokePoint.distance(strokePoint) > kStrokeMinMove)
        paintLayer.eraseStroke(lastStrokePoint, strokePoint,
                               {brush->getTextureName(), brush->getScale(), kStampSpacing});
    lastStrokePoint = strokePoint;
}

void CakeDecoration::endStroke() {
    if (paintArmed && isStrokeActive()) cake->setTag(0);
}

void CakeDecoration::resetPaint() {
    hintShown = false;
    if (paintLayerIndex == 0) return;
    paintLayer.clear();  // stays in the scene, transparent, for the next first layer
    paintLayerIndex = 0;
}

void CakeDecoration::TapToEat() {
    lockInput(kEatLock);
    eatMode = true;
    plateShadow->setVisible(false);
    Node* layer = paintLayerIndex != 0 ? paintLayer.target() : nullptr;
    // Drawn at the content layer's origin, unsqueezed (EraseCanvas).
    eatTarget.drawOver({plate, cake, cakeColor, layer, photoPicture, decoration, topping});
    for (Node* eaten : {static_cast<Node*>(cake), static_cast<Node*>(cakeColor), layer,
                        static_cast<Node*>(photoPicture), static_cast<Node*>(decoration), static_cast<Node*>(topping)})
        if (eaten) eaten->setVisible(false);
    plateShadow->setVisible(true);  // the plate stays under the bites
}

void CakeDecoration::bite(Vec2 point) {
    if (!eatArea().containsPoint(point)) return;
    if (eatParticle) {
        eatParticle->setPosition(point);
        eatParticle->resetSystem();
    }
    tapHint->setVisible(false);
    frame::playSound(kEatSound);
    eatTarget.eraseStamp(point, {kBrush, kBiteScale});
}
