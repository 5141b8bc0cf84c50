#include "platform/Hints.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

namespace {

void applyHintColours()
{
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, HintColour);
    palette.setColor(QPalette::ToolTipText, Qt::black);   // a dark theme's light text would not read on cream
    QToolTip::setPalette(palette);
}

class HintStyle : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The hint event climbs from the widget under the pointer to the one holding the hint, each seen here first.
        if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->toolTipDuration() < 0) widget->setToolTipDuration(HintDuration);
            // A change of the desktop's theme hands the hints the system colours again.
            if (QToolTip::palette().color(QPalette::ToolTipBase) != HintColour) applyHintColours();
        }
        // The hint window takes the style sheet of the widget it speaks for: a label's gold or white would reach its text.
        if (event->type() == QEvent::Show && watched->inherits("QTipLabel")) {
            auto* hint = static_cast<QWidget*>(watched);
            if (hint->palette().color(QPalette::ToolTipText) != QColor(Qt::black)) hint->setStyleSheet("color: black");
        }
        return false;
    }
};

} // namespace

void keepHintsLong(QObject* owner)
{
    applyHintColours();
    qApp->installEventFilter(new HintStyle(owner));
}
