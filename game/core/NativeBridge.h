// The one door from the game to the preferences and the host activity:
// typed preference accessors that write through to disk (within 50 ms, off
// the frame thread), the
// vertical squeeze of the running scene that makes room for a banner
// advert, master sound on and off, the share sheet and the exit dialog.
//
// A layer that is never added to a scene; created on first use and kept for
// the life of the process. Main thread only (host natives reach it through
// HostNatives, which posts to the main thread).
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Layer.h"

class NativeBridge : public engine::Layer {
public:
    static NativeBridge* getInstance();

    bool init() override { return true; }

    // Each setter writes the value and hands the store to the preference
    // writer before returning; it is on disk within 50 ms. The frame never
    // waits for the disk.
    void SetUserDefaultInt(std::string key, int value);
    void SetUserDefaultBool(std::string key, bool value);
    void SetUserDefaultFloat(std::string key, float value);
    void SetUserDefaultString(std::string key, std::string value);
    // Missing keys read 0, false, 0 and empty.
    int GetUserDefaultInt(std::string key);
    bool GetUserDefaultBool(std::string key);
    float GetUserDefaultFloat(std::string key);
    std::string GetUserDefaultString(std::string key);

    // Stores `scale` as "AdScale" and squeezes the running scene to it,
    // unless it is already the stored value. `source`: 1 = the AdMob banner
    // of the ad plugin, 2 = a banner height reported by the host.
    void GameAdsScaleSet(float scale, int source);
    // Scales the running scene to (1, "AdScale") about its top edge, so it
    // fills the screen above a banner along the bottom: a smaller scale
    // over 1 s (the new banner covers the bottom meanwhile), a larger one at
    // once (the banner has gone, and its room must not show black). With no
    // running scene nothing moves.
    void resetGameAdsScale();
    // A scene that starts while a banner shows: the squeeze in force, about
    // its top edge, from its first frame.
    void applySqueezeTo(engine::Scene* scene);

    // Both volumes to 0 (a full-screen advert, the main screen).
    void SoundOff();
    // Both volumes back to MusicSound / SFXSound, only while music is on.
    void SoundOn();

    // The host's exit confirmation dialog ("AlertDialougeBox" with 0).
    void ExitGame();
    // The host's share sheet with `text` (UTF-8).
    void openShareGameLink(const char* text);

    // The stored "AdScale", or 1 when it is missing or unusable (before the
    // first launch has written it).
    float currentAdScale();

    // The vertical scale that gives a banner of `heightPixels` room in a
    // window of `windowHeightPixels`: 1 - height / window height. Nothing
    // when the report is unusable: not finite, negative, not below the
    // window height, or the window height is not known yet (0).
    static std::optional<float> bannerScaleFor(float heightPixels, float windowHeightPixels);

    // Tag of the squeeze action on the running scene; a new squeeze replaces
    // one still in progress.
    static constexpr int kAdScaleActionTag = 0x5CA1E;

private:
    NativeBridge() = default;
    static void squeezeFromTheTop(engine::Scene* scene);
};
