/*
 * A label shows one of two pixmaps and acts as a button: a left press shows the pressed look, and
 * the release restores the normal one and emits clicked only when it happens inside the button, so
 * dragging out cancels the click. drawButtonFace draws such looks.
 */
#include "platform/PictureButton.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

PictureButton::PictureButton(QWidget* parent) : QLabel(parent) { setCursor(Qt::PointingHandCursor); }

void PictureButton::setLooks(const QPixmap& normal, const QPixmap& pressed)
{
    normal_ = normal;
    pressed_ = pressed;
    showLook(false);
}

void PictureButton::showLook(bool pressed)
{
    pressedLook_ = pressed;
    setPixmap(pressed ? pressed_ : normal_);
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) showLook(true);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    showLook(false);
    if (rect().contains(event->position().toPoint())) emit clicked();
}

QPixmap drawButtonFace(const QString& caption, QSize size, bool pressed)
{
    QPixmap face(size);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, pressed ? QColor(150, 150, 150) : QColor(250, 250, 250));
    fill.setColorAt(1, pressed ? QColor(200, 200, 200) : QColor(200, 200, 200));
    painter.setBrush(fill);
    painter.setPen(QColor(110, 110, 110));
    // The half-pixel offset puts the one-pixel border on pixel centres, so it stays sharp and
    // inside the pixmap.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, 5);
    QFont font("Arial");
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The pressed caption moves one pixel right and down, as if pushed in.
    painter.drawText(QRect(QPoint(pressed ? 1 : 0, pressed ? 1 : 0), size), Qt::AlignCenter, caption);
    return face;
}
