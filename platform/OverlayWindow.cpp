/*
 * Keeps a see-through overlay over the owner's picture, either as a frameless tool window of its
 * own or as a child widget of the picture area, as chosen by `inside`. placeOver turns owner
 * coordinates into whichever frame the overlay lives in.
 */
#include "platform/OverlayWindow.h"
#include "platform/ShadowLabel.h"

namespace {

constexpr Qt::WindowFlags OverlayFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;

} // namespace

OverlayWindow::OverlayWindow(QWidget* owner, QWidget* area, bool inside)
    : QWidget(inside ? area : owner, inside ? Qt::Widget : OverlayFlags), owner_(owner), area_(area), inside_(inside)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void OverlayWindow::placeOver(const QRect& place)
{
    // Example: a window at place (10,20) with its owner at screen (100,200) goes to (110,220); a
    // child is mapped from the owner into the area instead.
    const QRect target = isWindow() ? place.translated(owner_->geometry().topLeft())
                                    : QRect(area_->mapFrom(owner_, place.topLeft()), place.size());
    if (geometry() != target) setGeometry(target);
    keepOver();
}

void OverlayWindow::keepOver()
{
    if (!isWindow()) raise();
}

void OverlayWindow::becomeWindow(bool window, Qt::WindowFlags flags)
{
    if (!inside_) return setWindowFlags(window ? flags : OverlayFlags);
    setParent(window ? owner_ : area_, window ? flags : Qt::Widget);
}

bool OverlayWindow::cutToContent() const { return isWindow() && !translucentWindowsWork(); }

void OverlayWindow::showEvent(QShowEvent* event)
{
    keepOver();
    QWidget::showEvent(event);
}
