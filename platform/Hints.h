#pragma once
// The application's hints: they stay 42 seconds and are drawn on cream, whatever the desktop's theme.

#include <QColor>
#include <QObject>

inline constexpr int HintDuration = 42000;   // milliseconds
inline const QColor HintColour(255, 251, 240);

// Gives every widget's hint the duration and the colours just before it shows;
// installed on the application, removed when `owner` goes.
void keepHintsLong(QObject* owner);
