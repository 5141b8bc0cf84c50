/*
 * Shows subtitle text in a frameless tool window that stays on top and never takes focus. The text
 * is drawn by two shadowed labels stacked on each other. showText sizes both labels to the line
 * count and gives them the text. setSubtitleFont, applyShadowMode, alignLabels, resizing and going
 * frameless all end in placeLabels. placeLabels spreads the labels across the full width at the
 * top or bottom edge. When translucentWindowsWork() reports false and the window is frameless,
 * placeLabels also masks the window to the labels' coverage.
 */
#include "subtitles/SubtitleForm.h"
#include "platform/ShadowLabel.h"

#include <QPainter>

TSubtitle::TSubtitle() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName("Subtitle");
    setWindowTitle("Remote Subtitle Window");
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(759, 183);
    QFont verdana("Verdana");
    verdana.setFamilies({"Verdana", "DejaVu Sans"});
    verdana.setPointSize(14);   // 19 pixels high at 96 dots per inch
    verdana.setBold(true);
    SubLabel = new ShadowLabel(this);
    SubLabel->setObjectName("SubLabel");
    SubLabel->setShadow(Qt::black, {3, -3});
    SubLabel1 = new ShadowLabel(this);
    SubLabel1->setObjectName("SubLabel1");
    SubLabel1->setShadow(Qt::black, {-1, 1});
    // The second label stays hidden until shadow mode 5 shows it.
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
    // Each screen line takes the point size plus 4 pixels, so 14-point text over 2 lines makes
    // both labels 36 pixels high. A line count below 1 counts as 1.
    const int height = (SubLabel->font().pointSize() + 4) * qMax(1, lines);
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

void TSubtitle::paintEvent(QPaintEvent*)
{
    // In a window of its own the strip's near-black background shows.
    if (windowMode_) QPainter(this).fillRect(rect(), QColor(1, 0, 0));
}

void TSubtitle::setWindowMode(bool window)
{
    if (windowMode_ == window) return;
    windowMode_ = window;
    // Changing the window flags hides the widget, so it is shown again only if it was visible
    // before.
    const bool wasVisible = isVisible();
    const Qt::WindowFlags common = Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
    setWindowFlags(window ? common | Qt::WindowTitleHint : common | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, !window);
    setAttribute(Qt::WA_NoSystemBackground, !window);
    // A framed window paints an opaque background, so the label-shaped mask is dropped. When going
    // frameless, placeLabels rebuilds the mask.
    if (window) clearMask();
    else placeLabels();
    if (wasVisible) show();
}

void TSubtitle::applyShadowMode(int mode)
{
    shadowMode_ = mode;
    const int size = mode == 5 ? 1 : 3;
    const QPoint offsets[] = {{-size, -size}, {size, -size}, {-size, size}, {size, size}, {1, -1}};
    // Modes outside 1 to 5 are clamped when choosing the offset: mode 0 takes the {-3,-3} diagonal
    // and mode 7 takes {1,-1}. SubLabel1 shows only for a mode of exactly 5.
    SubLabel->setShadow(Qt::black, offsets[qBound(1, mode, 5) - 1]);
    SubLabel1->setShadow(Qt::black, {-1, 1});
    SubLabel1->setVisible(mode == 5);
    placeLabels();
}

void TSubtitle::setSubtitleFont(const QFont& font, const QColor& colour)
{
    for (ShadowLabel* label : {SubLabel, SubLabel1}) {
        label->setFont(font);
        label->setTextColor(colour);
    }
    placeLabels();
}

QFont TSubtitle::subtitleFont() const { return SubLabel->font(); }

QColor TSubtitle::subtitleColour() const { return SubLabel->textColor(); }

void TSubtitle::placeLabels()
{
    for (ShadowLabel* label : {SubLabel, SubLabel1}) {
        // At the bottom edge each label ends 10 pixels above the window's edge, so a 183-pixel
        // window and a 36-pixel label put the label at y = 137.
        const int y = top_ ? 0 : height() - (label->height() + 10);
        label->setGeometry(0, y, width(), label->height());
    }
    if (!windowMode_ && !translucentWindowsWork()) {
        QRegion shape = QRegion(SubLabel->coverage()).translated(SubLabel->pos());
        if (SubLabel1->isVisible()) shape += QRegion(SubLabel1->coverage()).translated(SubLabel1->pos());
        // A 1×1 region is used when neither label covers anything.
        setMask(shape.isEmpty() ? QRegion(0, 0, 1, 1) : shape);
    }
}
