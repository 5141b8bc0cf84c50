#pragma once
// Measures and colours shared by the main window's building and its handlers.

#include <QColor>

inline const QColor TitleIconColour(225, 225, 225);
inline const QColor PanelIconColour(40, 40, 48);
constexpr int SizingBorder = 4;   // pixels along the frameless window's edges that resize it
