/*
 * The overrides here call the recording base first, so the call is remembered, and then write
 * their log output. alertDialougeBox opens the exit dialog, and confirmExit or cancelExit closes
 * it again. All three share exitDialogOpen_, which lets one request lead to at most one answer.
 */
#include "app/standins/DesktopHost.h"

#include "app/standins/AdvertLog.h"
#include "engine/base/Log.h"

void DesktopHost::alertDialougeBox(int value) {
    RecordingHost::alertDialougeBox(value);
    engine::log("host", "exit dialog requested");
    if (exitDialogOpen_) return;  // a second back press while it is open
    // Set before the prompt or confirmExit runs, because confirmExit returns at once while the
    // flag is false and the exit would be lost.
    exitDialogOpen_ = true;
    if (exitPrompt_) {
        exitPrompt_();
    } else {
        confirmExit();
    }
}

void DesktopHost::callShare(const std::string& text) {
    RecordingHost::callShare(text);
    engine::log("host", "share: %s", text.c_str());
}

void DesktopHost::confirmExit() {
    if (!exitDialogOpen_) return;
    // Cleared before the hook runs, so a second confirm from inside it does nothing.
    exitDialogOpen_ = false;
    engine::log("host", "exit confirmed");
    if (closeGame_) closeGame_();
}

void DesktopHost::cancelExit() {
    if (!exitDialogOpen_) return;
    exitDialogOpen_ = false;
    engine::log("host", "exit cancelled");
}

bool DesktopHost::displayAppLovinFullAd() {
    const bool has = RecordingHost::displayAppLovinFullAd();
    if (has) logAdvertOpened("AppLovin", "");
    return has;
}

bool DesktopHost::displayIronSourceFullAd() {
    const bool has = RecordingHost::displayIronSourceFullAd();
    if (has) logAdvertOpened("IronSource", "");
    return has;
}

void DesktopHost::switchNetwork(bool on) {
    setNetworkConnected(on);
    engine::log("host", "network %s", on ? "on" : "off");
}
