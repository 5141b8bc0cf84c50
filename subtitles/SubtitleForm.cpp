#include "subtitles/SubtitleForm.h"
#include "platform/ShadowLabel.h"

TSubtitle::TSubtitle() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName("Subtitle");
    setWindowTitle("Remote Subtitle Window");
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(759, 183);
    QFont verdana("Verdana");
    verdana.setFamilies({"Verdana", "DejaVu Sans"});
    verdana.setPixelSize(19);
    verdana.setBold(true);
    SubLabel = new ShadowLabel(this);
    SubLabel->setObjectName("SubLabel");
    SubLabel->setShadow(Qt::black, {3, -3});
    SubLabel1 = new ShadowLabel(this);
    SubLabel1->setObjectName("SubLabel1");
    SubLabel1->setShadow(Qt::black, {-1, 1});
    SubLabel1->hide();
    for (ShadowLabel* label : {SubLabel, SubLabel1}) {
        label->setFont(verdana);
        label->setTextColor(Qt::yellow);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(0, 154, 759, 29);
    }
}

void TSubtitle::showText(const QString& text, int lines, bool italic)
{
    setItalic(italic);
    const int height = (SubLabel->font().pixelSize() + 4) * qMax(1, lines);
    for (ShadowLabel* label : {SubLabel, SubLabel1}) {
        if (label->height() != height) label->resize(label->width(), height);
        label->setText(text);
    }
    placeLabels();
}

bool TSubtitle::italic() const { return SubLabel->font().italic(); }

void TSubtitle::setItalic(bool italic)
{
    for (ShadowLabel* label : {SubLabel, SubLabel1}) {
        QFont font = label->font();
        if (font.italic() == italic) continue;
        font.setItalic(italic);
        label->setFont(font);
    }
}

void TSubtitle::alignLabels(bool top)
{
    if (top_ == top) return;
    top_ = top;
    placeLabels();
}

void TSubtitle::resizeEvent(QResizeEvent*) { placeLabels(); }

void TSubtitle::placeLabels()
{
    for (ShadowLabel* label : {SubLabel, SubLabel1}) {
        const int y = top_ ? 0 : height() - (label->height() + 10);
        label->setGeometry(0, y, width(), label->height());
    }
    if (!translucentWindowsWork()) {
        QRegion shape = QRegion(SubLabel->coverage()).translated(SubLabel->pos());
        if (SubLabel1->isVisible()) shape += QRegion(SubLabel1->coverage()).translated(SubLabel1->pos());
        setMask(shape.isEmpty() ? QRegion(0, 0, 1, 1) : shape);
    }
}
