#pragma once
// The windows' own controls without a mouse and for screen readers. A tab stop is reached by
// Tab (a click still leaves the keys where they were), shows a mark while it has the focus,
// is pressed by Enter as by Space, and hands the keys back to its window with Esc. A label or
// picture that acts as a button is pressed by those keys too and read as a button; a slider
// can be read with its value in words.

#include <QList>
#include <QString>
#include <functional>

class QAbstractSlider;
class QWidget;

// A tab stop named for screen readers.
void MakeTabStop(QWidget* control, const QString& name);
// A label or picture that acts as a button: a tab stop that Space and Enter press and that is read as a button.
void MakePressable(QWidget* control, const QString& name, std::function<void()> press);
// A slider a screen reader hears as its name and its value in words. With `apply`, a value the
// keys or a screen reader choose goes there (to the player) instead of only moving the slider.
void MakeSpokenSlider(QAbstractSlider* slider, const QString& name, std::function<QString(int value)> words,
                      std::function<void(int value)> apply = {});
// Tab reaches the controls in this order; the first follows the window itself when the window takes the keys.
void ChainTabs(QWidget* window, const QList<QWidget*>& controls);
