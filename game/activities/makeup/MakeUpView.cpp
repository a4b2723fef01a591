// Building the make-up scene and moving its panels: the girl with the
// carried-over hair, the five face pictures, the rub checkpoints, the
// scrolling category strip, the side panel with its list and the progress
// bar's entrance.
#include "game/activities/makeup/MakeUpView.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/activities/makeup/MakeUpViewTables.h"
#include "game/core/NodeStates.h"
#include "game/core/SharedState.h"
#include "game/frame/Builders.h"
#include "game/frame/Placement.h"
#include "game/frame/Sounds.h"
#include "game/frame/ThumbRow.h"

using namespace engine;
using namespace makeup;

namespace {

constexpr const char* kPanelSound = "Tool Entry & Exit 1.mp3";

ActivityOptions makeUpOptions() {
    ActivityOptions options;
    options.backgroundPicture = kBackground;
    options.startLockSeconds = kStartLock;
    options.firstCategory = 0;  // no category until the player picks one
    return options;
}

Vec2 sidePanelShown() { return {frame::fromRight(kSidePanelX), kSidePanelY}; }

// The list glides from its top end home in 1 s and scrolls again 1.05 s
// after the glide began, as every row of the frame does; the background's
// run is the input lock meanwhile.
void glideListHome(ScrollView* list, Node* lockNode) {
    frame::glideRowIn(list, frame::RowDirection::Vertical, lockNode, kListGlide, kListLock);
}

}  // namespace

MakeUpView::MakeUpView() : Activity("MakeUpView", makeUpOptions()) {}

void MakeUpView::buildScene() {
    chosenItems.fill(0);
    progressCounted.fill(false);
    panelShown = false;
    eyeRubLocked = false;
    rubCount = 0;

    frame::ProgressBarLook bar;
    bar.shown = {kProgressFrameX, frame::fromTop(kProgressFrameShownY)};
    bar.start = bar.shown + Vec2{0, kProgressFrameRise};
    bar.z = kProgressFrameZ;
    progress.build(contentLayer, bar);

    buildGirl();
    buildFace();
    buildBottomPanel();
    buildSidePanel();
    buildParticles();
    fingerMarker = frame::addSprite(*this, kDummy, kFingerMarkerStart, kFingerMarkerZ, "fingerMarker");
    startEntrance();
}

// The white of the eyes and the body; the face pictures and the hair come
// with the face.
void MakeUpView::buildGirl() {
    frame::addSprite(*this, kWhitePart, kWhitePartPosition, kWhitePartZ, "whitePart");
    frame::addSprite(*this, kBody, kBodyPosition, kBodyZ, "body");
}

void MakeUpView::buildFace() {
    for (int k = 1; k <= kCategories; ++k) {
        const Category& c = category(k);
        // Categories without a bare picture wait hidden with their first item.
        Sprite* face = frame::addSprite(*this, frame::formatPicture(kFacePicturePattern, k, c.hasBarePicture ? 0 : 1),
                                        c.facePosition, c.z, frame::nodeName("makeupItem", k));
        face->setOpacity(kMarkedOpacity);
        face->setVisible(c.hasBarePicture);
        makeupItems[size_t(k - 1)] = face;
    }
    bareOverlay = frame::addSprite(*this, kBareOverlay, kBareOverlayPosition, kBareOverlayZ, "bareOverlay");
    bareOverlay->setOpacity(0);

    const std::string hair =
        storeHair != 0 ? frame::formatPicture(kHairPattern, storeHair, storeHairColor) : kDefaultHair;
    hairPicture = frame::addSprite(*this, hair, kHairPosition, kHairZ, "hairPicture");

    for (int i = 1; i <= kCheckPoints; ++i) {
        Sprite* point = frame::addSprite(*this, kDummy, kCheckPointPositions[size_t(i - 1)], kCheckPointZ,
                                         frame::nodeName("checkPoint", i));
        point->setVisible(false);
        checkPoints[size_t(i - 1)] = point;
    }
}

void MakeUpView::buildBottomPanel() {
    bottomPanel = frame::addSprite(*this, kBottomPanel, kBottomPanelPosition, kBottomPanelZ, "bottomPanel");
    const Size panel = bottomPanel->getContentSize();

    frame::CategoryBarSetup bar;
    bar.count = kCategories;
    bar.picturePattern = kMainThumbPattern;
    bar.position = [h = panel.height](int k) {
        const Vec2 at = category(k).thumbPosition;
        return Vec2{at.x, h / 2 + at.y};
    };
    bar.anchor = {0.5f, 0};
    bar.startScale = {1, 1};
    bar.startSelected = 0;
    bar.look.tintPulse = false;
    bar.look.squash = frame::SelectedLook::Squash::Item;
    bar.look.scalePulse = true;  // the default pulse: 0.9 in 0.5 s (back-in), 1 in 0.3 s, rest 1 s
    bar.look.lock = kCategoryLock;
    bar.scrollPosition = kMainThumbScrollPosition;
    bar.scrollViewSize = {panel.width, kMainThumbScrollHeightFactor * panel.height};
    bar.scrollContentSize = {kMainThumbScrollContentWidth, panel.height};
    bar.scrollZ = kMainThumbScrollZ;
    categoryBar.build(bottomPanel, bar);
}

void MakeUpView::buildSidePanel() {
    sidePanel =
        frame::addSprite(*this, kSidePanel, {kSidePanelX + kSidePanelAway, kSidePanelY}, kSidePanelZ, "sidePanel");
    const Size panel = sidePanel->getContentSize();

    frame::ThumbRowSetup row;
    row.direction = frame::RowDirection::Vertical;
    row.itemCount = kItems;
    row.picturePattern = kSubThumbPattern;
    row.position = kSubThumbScrollPosition;
    row.viewSize = {panel.width, kSubThumbViewHeight};
    row.contentSize = {panel.width - kSubThumbContentInset, kSubThumbContentHeight};
    row.itemPosition = [](int i, Size content) {
        return Vec2{content.width / 2 + 5, kSubThumbTopY - kSubThumbSpacing * float(i - 1)};
    };
    row.itemScale = 1;
    row.chosen.staysSelectable = true;  // a second tap takes the item off
    row.chosen.remarkOnRefill = true;
    row.chosen.lock = kItemLock;
    itemRow.build(sidePanel, row);
}

void MakeUpView::buildParticles() {
    auto named = [this](const char* file, Vec2 position, const char* name) {
        ParticleSystem* p = addParticle(file, position, kParticleZ);
        if (p) p->setName(name);
        return p;
    };
    magicStarParticle = named(kMagicStarParticle, frame::kParkingPosition, "magicStarParticle");
    hairCompleteParticle = named(kHairCompleteParticle, kHairCompleteParticlePosition, "hairCompleteParticle");
    toolCompleteParticle = named("ToolCompleteParticle.plist", frame::kParkingPosition, "toolCompleteParticle");
    viewCompleteParticle = named("ViewCompltParticle.plist", kBackgroundPosition, "viewCompleteParticle");
}

// The bar drops in, the strip shows its right end and glides home, and the
// list scrolls to its top while the side panel is still away.
void MakeUpView::startEntrance() {
    Sprite* frameSprite = progress.frame();
    frameSprite->runAction(Sequence::create(DelayTime::create(kBarWait),
                                            CallFunc::create([] { frame::playSound("NewExtrySFX.mp3"); }),
                                            EaseBackOut::create(MoveBy::create(kBarDrop, {0, -kProgressFrameRise}))));
    categoryBar.glideIn(background, kStripGlide, kStripLock);  // scrolls from 1.05 s
    subThumbScroll->setContentOffsetInDuration(frame::farEndOffset(subThumbScroll, frame::RowDirection::Vertical),
                                               kListGlide);
}

void MakeUpView::SubPanelcome() {
    frame::playSound(kPanelSound);
    ScrollView* list = subThumbScroll;
    Node* lock = background;
    if (!panelShown) {
        panelShown = true;
        list->setTouchEnabled(false);
        list->setContentOffset(frame::farEndOffset(list, frame::RowDirection::Vertical));
        itemRow.fill(currentCategory);
        sidePanel->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(kPanelTravel, sidePanelShown())),
                                              CallFunc::create([list, lock] { glideListHome(list, lock); })));
        return;
    }
    sidePanel->runAction(
        Sequence::create(EaseBackIn::create(MoveTo::create(kPanelTravel, sidePanelShown() + Vec2{kSidePanelAway, 0})),
                         CallFunc::create([this] { refillList(); }), DelayTime::create(kPanelRefillWait),
                         CallFunc::create([] { frame::playSound(kPanelSound); }),
                         EaseBackIn::create(MoveTo::create(kPanelTravel, sidePanelShown())),
                         CallFunc::create([list, lock] { glideListHome(list, lock); })));
}

// Out of sight: the list takes the current category's pictures, its chosen
// item pulses again, and it scrolls to its top.
void MakeUpView::refillList() {
    itemRow.fill(currentCategory, chosenItem(currentCategory));
    subThumbScroll->setTouchEnabled(false);
    subThumbScroll->setContentOffsetInDuration(frame::farEndOffset(subThumbScroll, frame::RowDirection::Vertical),
                                               kListGlide);
}

bool MakeUpView::isApplied(int k) const {
    const Sprite* face = facePicture(k);
    return face && face->getOpacity() == kReadyOpacity;
}
