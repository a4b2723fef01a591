/*
 * Defines the globals the scenes share and can put them back to their start values. Each start
 * value is written twice, once in the definition and once in resetSharedState, so a change or a
 * new global must be made in both places.
 */
#include "game/core/SharedState.h"

#include "game/core/HostConfig.h"

engine::Size screenSize;
engine::Size CurscreenSize;
// Starts at the design size, not (0, 0) like the two sizes above, so it is never empty before the
// layout is computed.
engine::Size ViewResolutionSize = kDesignSize;
float GameLayerPositionX = 0;
float GameLayerPositionY = 0;
float LongdeviceScaleXDiff = 0;
float LongdeviceScaleYDiff = 0;
float designResolutionScale = 0;
float deviceResolutionScale = 0;

bool isMusicOn = true;
bool isSoundOn = true;
float MusicSound = 0.04f;
float SFXSound = 1.0f;
bool isFirstTime = false;

int32_t WhichLevel = 1;
bool IscomeFromMS = false;
float scroll_percentage_store = 0;
int32_t countViewDone = 0;

int64_t AdDisplayTime = 0;
int64_t AdCounter = 0;
int32_t SECOND_AFTER_AD = 0;
int32_t CountAdd = 0;

// Constant pointers fixed at build time, hence absent from resetSharedState.
const char* const AppActivityClassName1 = PM_HOST_CLASS_PATH;
const char* const AppActivityPath1 = PM_HOST_CLASS_PATH;

int32_t storeHair = 0;
int32_t storeHairColor = 1;
std::array<int32_t, 15> MaintainMKToDP{};
std::array<int32_t, 15> MaintainDPToPhoto{};
std::array<int32_t, 10> BoyDressupStore{};

void resetSharedState() {
    screenSize = {};
    CurscreenSize = {};
    ViewResolutionSize = kDesignSize;
    GameLayerPositionX = GameLayerPositionY = 0;
    LongdeviceScaleXDiff = LongdeviceScaleYDiff = 0;
    designResolutionScale = deviceResolutionScale = 0;

    // The switches go back to on, not to the player's stored choice; launch reads that from the
    // preferences afterwards.
    isMusicOn = true;
    isSoundOn = true;
    MusicSound = 0.04f;
    SFXSound = 1.0f;
    isFirstTime = false;

    WhichLevel = 1;
    IscomeFromMS = false;
    scroll_percentage_store = 0;
    countViewDone = 0;

    AdDisplayTime = 0;
    AdCounter = 0;
    SECOND_AFTER_AD = 0;
    CountAdd = 0;

    storeHair = 0;
    storeHairColor = 1;
    MaintainMKToDP.fill(0);
    MaintainDPToPhoto.fill(0);
    BoyDressupStore.fill(0);
}
