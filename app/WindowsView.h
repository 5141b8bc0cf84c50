#pragma once
// The core's view onto the windows: each request is shown in the main window and,
// where the editor mirrors it, in the editor too.

#include "player/PlayerView.h"

struct Moravelle;

class WindowsView : public PlayerView {
public:
    explicit WindowsView(Moravelle& app) : app_(app) {}

    void flash(const QString& text) override;
    bool ask(const QString& title, const QString& text) override;

    // The tick, the transport and the window behaviour.

    // Opening a file, recording it, the effects.

    // Subtitles, snapshots, the shutdown timer, the update check.

private:
    Moravelle& app_;
};
