/*
 * Paints a flat color or a top-to-bottom gradient behind its children; until a color is set, top_
 * is invalid and nothing is painted, so the parent shows through.
 */
#include "platform/Panel.h"

#include <QLinearGradient>
#include <QPainter>

Panel::Panel(QWidget* parent, const QString& name) : QWidget(parent) { setObjectName(name); }

void Panel::setColor(const QColor& color) { setGradient(color, color); }

void Panel::setGradient(const QColor& top, const QColor& bottom)
{
    top_ = top;
    bottom_ = bottom;
    // The panel is opaque only when both ends are fully opaque, so Qt skips painting what lies
    // under it.
    setAttribute(Qt::WA_OpaquePaintEvent, top.alpha() == 255 && bottom.alpha() == 255);
    update();
}

void Panel::paintEvent(QPaintEvent*)
{
    if (!top_.isValid()) return;
    QPainter painter(this);
    if (top_ == bottom_) {
        painter.fillRect(rect(), top_);
        return;
    }
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, top_);
    gradient.setColorAt(1, bottom_);
    painter.fillRect(rect(), gradient);
}
