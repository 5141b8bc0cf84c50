/*
 * Shows a preview picture above a seek bar where the pointer hovers: mouse moves on the bar ask
 * the app's SeekPreview for a picture at that time, and its show signal brings the picture back to
 * be placed and painted. Leaving or hiding the bar hides the picture and tells the previews. The
 * widget ignores the mouse, so the bar under it keeps the moves.
 */
#include "app/SeekPreviewPicture.h"

#include "app/Moravelle.h"
#include "platform/Widgets.h"
#include "playback/SeekPreview.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>

namespace {
constexpr int Border = 1;
constexpr int GapAboveBar = 4;
}

SeekPreviewPicture::SeekPreviewPicture(Moravelle& app, QSlider* bar, QWidget* window)
    : QWidget(window), app_(app), bar_(bar)
{
    setObjectName("seekPreview");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    hide();
    bar->installEventFilter(this);   // after the window's own: it sees the moves first and passes them on
    connect(app.previews.get(), &SeekPreview::show, this, &SeekPreviewPicture::shown);
}

bool SeekPreviewPicture::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        if (!app_.state.FileLoaded) break;
        hovering_ = true;
        // Clamped to the bar, so a drag past either end still asks for its first or last moment.
        x_ = qBound(0, int(static_cast<QMouseEvent*>(event)->position().x()), bar_->width());
        if (isVisible()) place();
        // The bar counts hundredths of a second.
        app_.previews->hover(app_.player(), qint64(x_) * unitsPerPixel(bar_) * 10);
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        if (!hovering_) break;
        hovering_ = false;
        hide();
        app_.previews->leave();
        break;
    default: break;
    }
    return false;
}

void SeekPreviewPicture::shown(const QImage& picture)
{
    picture_ = picture;
    // A picture arriving after the pointer left, or an empty one, is kept but not shown.
    if (picture.isNull() || !hovering_) {
        hide();
        return;
    }
    place();
    show();
    raise();
    update();
}

void SeekPreviewPicture::place()
{
    QWidget* window = parentWidget();
    const QSize size = picture_.deviceIndependentSize().toSize() + QSize(2 * Border, 2 * Border);
    const QPoint bar = bar_->mapTo(window, QPoint(x_, 0));
    // Centred on the pointer but kept within the window; a picture wider than the window starts at
    // its left edge.
    const int left = qBound(0, bar.x() - size.width() / 2, qMax(0, window->width() - size.width()));
    const int top = qMax(0, bar.y() - GapAboveBar - size.height());
    setGeometry(QRect(QPoint(left, top), size));
}

void SeekPreviewPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(230, 230, 230));
    painter.drawImage(rect().adjusted(Border, Border, -Border, -Border), picture_);
}
