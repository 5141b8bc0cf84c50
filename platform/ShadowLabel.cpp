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

QRect ShadowLabel::textArea() const
{
    // Leave room for the shadow on the side it falls to.
    return rect().adjusted(qMax(0, -shadowOffset_.x()), qMax(0, -shadowOffset_.y()), -qMax(0, shadowOffset_.x()),
                           -qMax(0, shadowOffset_.y()));
}

namespace {

// An empty picture of the label's size, at the density and resolution of its screen, so text
// drawn into it is laid out as it would be on the label itself.
QImage blankLike(const QWidget& widget)
{
    const qreal ratio = widget.devicePixelRatioF();
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(qRound(widget.logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(widget.logicalDpiY() / 0.0254));
    image.fill(Qt::transparent);
    return image;
}

QImage tinted(const QImage& shape, const QColor& color)
{
    QImage image = shape;
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(), image.deviceIndependentSize()), color);
    return image;
}

} // namespace

QImage ShadowLabel::picture() const
{
    // The text is laid out and drawn once; the shadow is the same pixels in another colour, moved.
    QImage shape = blankLike(*this);
    {
        QPainter painter(&shape);
        painter.setFont(font());
        painter.setPen(Qt::black);
        painter.drawText(textArea(), int(alignment_), text_);
    }
    QImage picture = blankLike(*this);
    QPainter painter(&picture);
    painter.drawImage(shadowOffset_, tinted(shape, shadowColor_));
    painter.drawImage(0, 0, tinted(shape, textColor_));
    return picture;
}

void ShadowLabel::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, picture());
}

QBitmap ShadowLabel::coverage() const
{
    // Every pixel the label paints, down to the faintest edge: without a compositor a cut
    // pixel shows as black, so the cut follows what is drawn.
    QImage drawn = picture();
    if (drawn.devicePixelRatio() != 1.0) drawn = drawn.scaled(size());
    QImage bits(drawn.size(), QImage::Format_Mono);
    bits.setColor(0, QColor(Qt::color0).rgb());
    bits.setColor(1, QColor(Qt::color1).rgb());
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x) bits.setPixel(x, y, qAlpha(line[x]) > 0 ? 1 : 0);
    }
    return QBitmap::fromImage(bits);
}

bool translucentWindowsWork() { return compositorRunning(); }
