#pragma once
// What the core asks of the windows. The core keeps the state and decides what is shown;
// the windows (the main window and the editor's mirrored controls alike) show it.

#include <QString>

class PlayerView {
public:
    virtual ~PlayerView() = default;

    // Notices and questions.
    virtual void flash(const QString& text) = 0;
    virtual bool ask(const QString& title, const QString& text) = 0;

    // The tick, the transport and the window behaviour.

    // Opening a file, recording it, the effects.

    // Subtitles, snapshots, the shutdown timer, the update check.
};
