/*
 * Builds the labels, sliders, picture buttons and menu items the windows are made of, each with an
 * object name so the windows can find it by name. Each widget is created with its parent, so the
 * parent owns it and deletes it.
 */
#include "platform/Widgets.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place, int pixels, bool bold)
{
    auto label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    label->setGeometry(place);
    return label;
}

QSlider* makeSlider(QWidget* parent, const QString& name, Qt::Orientation orientation, int minimum, int maximum,
                    int value, const QRect& place)
{
    auto slider = new QSlider(orientation, parent);
    slider->setObjectName(name);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    slider->setGeometry(place);
    return slider;
}

// Integer division truncates. A bar with maximum 1000 and width 300 gives 3. A bar not yet laid
// out, with width 0, gives 0 rather than dividing by zero.
int unitsPerPixel(const QSlider* bar) { return bar->width() > 0 ? bar->maximum() / bar->width() : 0; }

void setTextColour(QLabel* label, const QColor& colour)
{
    // Setting an equal palette would still cost a repaint, so an unchanged colour returns here.
    if (label->palette().color(QPalette::WindowText) == colour) return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QToolButton* makeToolButton(QWidget* parent, const QString& name, const QIcon& icon, const QString& hint)
{
    auto button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::TabFocus);
    button->setFixedSize(20, 20);
    return button;
}

QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut)
{
    auto action = menu->addAction(caption);
    action->setObjectName(name);
    // An empty shortcut leaves the item without one; an empty key sequence is never set.
    if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut));
    return action;
}

QAction* addCheckItem(QMenu* menu, const QString& name, const QString& caption, bool checked)
{
    // The item is built through addMenuItem, so it gets its object name the same way and has no
    // shortcut.
    auto action = addMenuItem(menu, name, caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}
