// The state scenes share: plain process-wide globals with their start
// values. Scenes are created from scratch, so whatever one scene hands to a
// later one lives here; whatever must outlive the process lives in the
// preferences (NativeBridge). Main thread only: the host's natives reach
// these values only through work posted to the main thread.
#pragma once

#include <array>
#include <cstdint>

#include "engine/base/Types.h"

// The design space every position is written in (portrait, origin bottom
// left, y up).
inline constexpr engine::Size kDesignSize{640, 1136};

// Layout, computed once by the launch routine.
extern engine::Size screenSize;          // the design size in the window's orientation; (0, 0) before launch
extern engine::Size CurscreenSize;       // the window size in pixels at launch; (0, 0) before launch
extern engine::Size ViewResolutionSize;  // the visible area in design units (device aspect, one side = design side)
extern float GameLayerPositionX;         // position of every scene's content layer
extern float GameLayerPositionY;
extern float LongdeviceScaleXDiff;  // 35 when the visible area exceeds the design by more than 35, else 0
extern float LongdeviceScaleYDiff;
extern float designResolutionScale;  // 640 / 1136
extern float deviceResolutionScale;  // window width / height

// Sound.
extern bool isMusicOn;    // music switch; also decides whether volumes come back
extern bool isSoundOn;    // sound-effect switch
extern float MusicSound;  // music volume while music is on
extern float SFXSound;    // effect volume while sound is on
extern bool isFirstTime;  // the background music has been started in this process

// Navigation and progress.
extern int32_t WhichLevel;             // the level being played, 1 to 12
extern bool IscomeFromMS;              // the level map is entered from the main screen
extern float scroll_percentage_store;  // level map offset when the last level was started
extern int32_t countViewDone;          // activities completed since the last rating prompt

// Full-screen advert pacing.
extern int64_t AdDisplayTime;    // seconds since the epoch when the loading screen started
extern int64_t AdCounter;        // seconds since the epoch when the last full-screen advert closed
extern int32_t SECOND_AFTER_AD;  // least seconds between an advert's close and the next one
extern int32_t CountAdd;         // next network of the rotation: 0 AppLovin, 1 Unity Ads, 2 IronSource

// Where the host activity's static methods are looked up (slash-separated
// class path, a build setting).
extern const char* const AppActivityClassName1;
extern const char* const AppActivityPath1;

// Choices carried from one activity to a later one (not persisted).
extern int32_t storeHair;                          // hair style from the hair spa, 1 to 7; 0 = none yet
extern int32_t storeHairColor;                     // hair colour from the hair spa, 1 to 7
extern std::array<int32_t, 15> MaintainMKToDP;     // [k], k 1..5: last make-up item of category k
extern std::array<int32_t, 15> MaintainDPToPhoto;  // [k], k 1..6: dress-up item worn in category k
extern std::array<int32_t, 10> BoyDressupStore;    // [k], k 1..6: last boy dress-up item of category k

// Puts every global back to its start value, as a process restart does.
void resetSharedState();
