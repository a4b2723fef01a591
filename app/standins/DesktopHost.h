// The host activity of the desktop and headless front ends. It records
// calls like RecordingHost, prints the share text and the exit-dialog
// request as log lines (tag "host"), and stands in for the phone's exit
// dialog: the front end may show its own prompt, and a confirmed exit
// closes the game through a hook the front end sets.
#pragma once

#include <functional>

#include "app/standins/RecordingHost.h"

class DesktopHost : public RecordingHost {
public:
    void alertDialougeBox(int value) override;
    void callShare(const std::string& text) override;
    // With an advert to show (the default), logs it as opened.
    bool displayAppLovinFullAd() override;
    bool displayIronSourceFullAd() override;
    // The player turns the network on or off (logged; the game's network
    // check hears it).
    void switchNetwork(bool on);

    // Called when the game asks for the exit dialog. The prompt must return
    // at once and later call confirmExit() or cancelExit(). Without a prompt
    // the exit is confirmed straight away, as a player would on a phone.
    void setExitPrompt(std::function<void()> prompt) { exitPrompt_ = std::move(prompt); }
    // What "quit" means for the front end (usually: end the main loop).
    void setCloseGame(std::function<void()> close) { closeGame_ = std::move(close); }

    bool exitDialogOpen() const { return exitDialogOpen_; }
    // Closes the game if the exit dialog is open; otherwise does nothing.
    void confirmExit();
    void cancelExit();

private:
    std::function<void()> exitPrompt_;
    std::function<void()> closeGame_;
    bool exitDialogOpen_ = false;
};
