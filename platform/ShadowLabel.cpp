#include "platform/ShadowLabel.h"
#include "platform/DesktopWindows.h"

#include <QPainter>

ShadowLabel::ShadowLabel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void ShadowLabel::setText(const QString& text)
{
    if (text == text_) return;
    text_ = text;
    updateGeometry();
    update();
}

void ShadowLabel::setTextColor(const QColor& color)
{
    textColor_ = color;
    update();
}

void ShadowLabel::setShadow(const QColor& color, QPoint offset)
{
    shadowColor_ = color;
    shadowOffset_ = offset;
    update();
}

void ShadowLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

QSize ShadowLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text_) + qAbs(shadowOffset_.x()) + 2,
            metrics.height() + qAbs(shadowOffset_.y())};
}

void ShadowLabel::drawText(QPainter& painter, const QColor& text, const QColor& shadow) const
{
    // Leave room for the shadow on the side it falls to.
    const QRect area = rect().adjusted(qMax(0, -shadowOffset_.x()), qMax(0, -shadowOffset_.y()),
                                       -qMax(0, shadowOffset_.x()), -qMax(0, shadowOffset_.y()));
    painter.setFont(font());
    painter.setPen(shadow);
    painter.drawText(area.translated(shadowOffset_), int(alignment_), text_);
    painter.setPen(text);
    painter.drawText(area, int(alignment_), text_);
}

void ShadowLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawText(painter, textColor_, shadowColor_);
}

QBitmap ShadowLabel::coverage() const
{
    QBitmap bits(size());
    bits.fill(Qt::color0);
    QPainter painter(&bits);
    drawText(painter, Qt::color1, Qt::color1);
    return bits;
}

bool translucentWindowsWork() { return compositorRunning(); }
