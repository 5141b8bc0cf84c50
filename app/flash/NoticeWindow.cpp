#include "app/flash/NoticeWindow.h"
#include "platform/ShadowLabel.h"

NoticeWindow::NoticeWindow(QWidget* owner, QWidget* area, bool inside) : OverlayWindow(owner, area, inside)
{
    setObjectName("noticeWindow");
    setAttribute(Qt::WA_TransparentForMouseEvents, inside);   // a click on it reaches the picture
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

void NoticeWindow::showAt(const QRect& place)
{
    placeOver(place);
    placeLabel();
    if (isHidden()) show();
}

void NoticeWindow::resizeEvent(QResizeEvent*) { placeLabel(); }

void NoticeWindow::placeLabel()
{
    // The label hugs the right edge; a text wider than the notice loses its left part.
    const int width = FlashLabel->sizeHint().width();
    FlashLabel->setGeometry(this->width() - width, 0, width, height());
    if (cutToContent()) setMask(QRegion(FlashLabel->coverage()).translated(FlashLabel->pos()));
}
