#pragma once
// Small constructors for the controls the windows are built from.

#include <QLabel>
#include <QSlider>

class QAction;
class QMenu;
class QToolButton;

// A label at a fixed place with the given pixel font size.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place, int pixels = 11,
                  bool bold = false);
// A slider with its range and starting value, at a fixed place.
// A flat 20 x 20 picture button that Tab reaches; a click leaves the keys where they were.
QToolButton* makeToolButton(QWidget* parent, const QString& name, const QIcon& icon, const QString& hint);
// Menu items with an object name, as the windows find them.
QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut = {});
QAction* addCheckItem(QMenu* menu, const QString& name, const QString& caption, bool checked);
// Units of a bar per pixel of its width, truncated, as the bars' mouse handlers count.
int unitsPerPixel(const QSlider* bar);
// Sets a label's text colour, only when it differs (the tick calls this a hundred times a second).
void setTextColour(QLabel* label, const QColor& colour);
QSlider* makeSlider(QWidget* parent, const QString& name, Qt::Orientation orientation, int minimum, int maximum,
                    int value, const QRect& place);
