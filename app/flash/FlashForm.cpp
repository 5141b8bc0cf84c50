/*
 * Builds a frameless, always-on-top tool window that shows bold yellow text with a black shadow
 * without taking focus. showAt sets the window's rectangle, and every placement or resize pins the
 * label to the right edge at its own width.
 */
#include "app/flash/FlashForm.h"
#include "platform/ShadowLabel.h"

TFlashForm::TFlashForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName("FlashForm");
    // Showing the notice does not take focus from the window the user is in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(364, 21);
    FlashLabel = new ShadowLabel(this);
    FlashLabel->setObjectName("FlashLabel");
    QFont font;
    font.setPixelSize(16);
    font.setBold(true);
    FlashLabel->setFont(font);
    FlashLabel->setTextColor(Qt::yellow);
    FlashLabel->setShadow(Qt::black, {-3, 3});
    FlashLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TFlashForm::showAt(const QRect& place)
{
    setGeometry(place);
    placeLabel();
    if (isHidden()) show();
}

void TFlashForm::resizeEvent(QResizeEvent*) { placeLabel(); }

void TFlashForm::placeLabel()
{
    // The label hugs the right edge; a text wider than the notice loses its left part.
    const int width = FlashLabel->sizeHint().width();
    FlashLabel->setGeometry(this->width() - width, 0, width, height());
    // Where translucent windows do not work, the mask cuts the window down to the label's drawn
    // pixels so only the text shows.
    if (!translucentWindowsWork()) setMask(QRegion(FlashLabel->coverage()).translated(FlashLabel->pos()));
}
