#pragma once
// Switching the machine off when the player is told to when playback runs out.

#include <QString>

// The system's power-off program with its arguments, in RunFile's form.
inline const QString ShutDownCommand = QStringLiteral("systemctl {ARGS} poweroff");
