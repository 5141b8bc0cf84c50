#pragma once
// Switching the computer off for someone who fell asleep in front of the player: after a
// count-down of minutes, or when playback runs out.

#include <QString>

struct Player;

// The system's forced, immediate power-off, in RunFile's form.
inline const QString ShutDownCommand = QStringLiteral("systemctl {ARGS} poweroff -i");

// "Shut Down Computer in ?? Minutes": asks for the minutes, or "off" to cancel.
void AskShutdownMinutes(Player& app);
// A double click on the editor's title: cancels a running count-down, else asks.
void EditorTitleDoubleClicked(Player& app);
// Tick duty 3: one minute less at every change of the clock's minute; the shutdown at 0.
void CountDownToShutdown(Player& app);
// Runs the power-off and closes the main window, which saves the settings and the library first.
void ShutDownComputer(Player& app);
