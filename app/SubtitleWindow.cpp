#include "app/SubtitleWindow.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "app/PlaylistEditor.h"
#include "app/WindowPlaces.h"
#include "platform/Dialogs.h"
#include "platform/ShadowLabel.h"
#include "platform/Widgets.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSlider>
#include <QWindow>

SubtitleWindow::SubtitleWindow(QWidget* owner, QWidget* area, bool inside) : OverlayWindow(owner, area, inside)
{
    setObjectName("subtitleWindow");
    setWindowTitle("Remote Subtitle Window");
    resize(759, 183);
    QFont verdana("Verdana");
    verdana.setFamilies({"Verdana", "DejaVu Sans"});
    verdana.setPointSize(14);   // 19 pixels high at 96 dots per inch
    verdana.setBold(true);
    subtitleLabel = new ShadowLabel(this);
    subtitleLabel->setObjectName("subtitleLabel");
    subtitleLabel->setShadow(Qt::black, {3, -3});
    outlineLabel = new ShadowLabel(this);
    outlineLabel->setObjectName("outlineLabel");
    outlineLabel->setShadow(Qt::black, {-1, 1});
    outlineLabel->hide();
    for (ShadowLabel* label : {subtitleLabel, outlineLabel}) {
        label->setFont(verdana);
        label->setTextColor(Qt::yellow);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(0, 154, 759, 29);
    }
}

void SubtitleWindow::showText(const QString& text, int lines, bool italic)
{
    setItalic(italic);
    // A line is its point size plus 4 high, or more where the face needs it: no letter is cut.
    const int lineHeight = qMax(subtitleLabel->font().pointSize() + 4, QFontMetrics(subtitleLabel->font()).lineSpacing() + 1);
    const int height = lineHeight * qMax(1, lines);
    for (ShadowLabel* label : {subtitleLabel, outlineLabel}) {
        if (label->height() != height) label->resize(label->width(), height);
        label->setText(text);
    }
    placeLabels();
}

bool SubtitleWindow::italic() const { return subtitleLabel->font().italic(); }

void SubtitleWindow::setItalic(bool italic)
{
    for (ShadowLabel* label : {subtitleLabel, outlineLabel}) {
        QFont font = label->font();
        if (font.italic() == italic) continue;
        font.setItalic(italic);
        label->setFont(font);
    }
}

void SubtitleWindow::alignLabels(bool top)
{
    if (top_ == top) return;
    top_ = top;
    placeLabels();
}

void SubtitleWindow::resizeEvent(QResizeEvent*) { placeLabels(); }

void SubtitleWindow::paintEvent(QPaintEvent*)
{
    // In a window of its own the strip's near-black background shows.
    if (windowMode_) QPainter(this).fillRect(rect(), QColor(1, 0, 0));
}

void SubtitleWindow::setWindowMode(bool window)
{
    if (windowMode_ == window) return;
    windowMode_ = window;
    const bool wasVisible = isVisible();
    // The background attributes come first: the new native window takes its visual from them,
    // and an alpha visual without a compositor leaves old cues and other windows behind.
    // Changing flags alone keeps the native window and its alpha visual: it is made anew.
    if (testAttribute(Qt::WA_WState_Created) && isWindow()) destroy();
    setAttribute(Qt::WA_TranslucentBackground, !window);
    setAttribute(Qt::WA_NoSystemBackground, !window);
    setAttribute(Qt::WA_OpaquePaintEvent, window);
    // The overlay stays just over the main window, under the player's dialogs and other programs;
    // a window of its own, placed anywhere, stays over everything.
    const Qt::WindowFlags common = Qt::Tool | Qt::WindowDoesNotAcceptFocus;
    becomeWindow(window, common | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    if (window) clearMask();
    else placeLabels();
    if (wasVisible) show();
}

void SubtitleWindow::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->button(), event->globalPosition().toPoint());
}

void SubtitleWindow::applyShadowMode(int mode)
{
    shadowMode_ = mode;
    const int size = mode == 5 ? 1 : 3;
    const QPoint offsets[] = {{-size, -size}, {size, -size}, {-size, size}, {size, size}, {1, -1}};
    subtitleLabel->setShadow(Qt::black, offsets[qBound(1, mode, 5) - 1]);
    outlineLabel->setShadow(Qt::black, {-1, 1});
    outlineLabel->setVisible(mode == 5);
    placeLabels();
}

void SubtitleWindow::setSubtitleFont(const QFont& font, const QColor& colour)
{
    for (ShadowLabel* label : {subtitleLabel, outlineLabel}) {
        label->setFont(font);
        label->setTextColor(colour);
    }
    placeLabels();
}

QFont SubtitleWindow::subtitleFont() const { return subtitleLabel->font(); }

QColor SubtitleWindow::subtitleColour() const { return subtitleLabel->textColor(); }

void SubtitleWindow::placeLabels()
{
    for (ShadowLabel* label : {subtitleLabel, outlineLabel}) {
        const int y = top_ ? 0 : height() - (label->height() + 10);
        label->setGeometry(0, y, width(), label->height());
    }
    if (!windowMode_ && cutToContent()) {
        QRegion shape = QRegion(subtitleLabel->coverage()).translated(subtitleLabel->pos());
        if (outlineLabel->isVisible()) shape += QRegion(outlineLabel->coverage()).translated(outlineLabel->pos());
        setMask(shape.isEmpty() ? QRegion(0, 0, 1, 1) : shape);
    }
}

void SetSubtitleSizeAtPixel(Moravelle& app, const QSlider* bar, int x)
{
    const int position = qBound(0, x * unitsPerPixel(bar), bar->maximum());
    QFont font = app.subtitleWindow->subtitleFont();
    font.setPointSize(quint16(position / 100 + 10));
    app.subtitleWindow->setSubtitleFont(font, app.subtitleWindow->subtitleColour());
    app.mainWindow->FontSizeBar->setValue(position);
    app.playlistEditor->FontSizeBar->setValue(position);
    const QString size = IntToText(font.pointSize());
    app.mainWindow->FontSizeLabel->setText(size);
    app.playlistEditor->FontSizeLabel->setText(size);
}

void ShowSubtitleSize(Moravelle& app)
{
    const int size = app.subtitleWindow->subtitleFont().pointSize();
    for (QSlider* bar : {app.mainWindow->FontSizeBar, app.playlistEditor->FontSizeBar}) bar->setValue((size - 10) * 100);
    for (QLabel* label : {app.mainWindow->FontSizeLabel, app.playlistEditor->FontSizeLabel}) label->setText(IntToText(size));
}

void ChooseSubtitleFont(Moravelle& app)
{
    QFont font = app.subtitleWindow->subtitleFont();
    QColor colour = app.subtitleWindow->subtitleColour();
    if (!app.dialogs().chooseFont(font)) return;
    // Qt's font dialog has no colour; cancelling the colour dialog keeps the font just chosen and the old colour.
    if (QColor picked = colour; app.dialogs().chooseColour(picked, "Subtitle colour")) colour = picked;
    QFont kept = app.subtitleWindow->subtitleFont();   // the dialog's style is not used
    kept.setFamily(font.family());
    kept.setPointSize(font.pointSize());
    app.subtitleWindow->setSubtitleFont(kept, colour);
}

void SubtitleWindowModeToggled(Moravelle& app)
{
    SubtitleWindow& window = *app.subtitleWindow;
    const bool own = app.state.SubtitleWindowMode;
    window.setWindowMode(own);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A place stored on a screen that is gone, or partly off it, comes back whole.
    const QRect place = screen ? WhollyOnScreen(app.state.SubtitleWindowPlace, screen->availableGeometry())
                               : app.state.SubtitleWindowPlace;
    // The place's corner is the frame's, so the title bar the window is moved by stays on screen.
    if (own) {
        window.resize(place.size());
        window.winId();   // made now when hidden, so its frame can be placed
        window.windowHandle()->setFramePosition(place.topLeft());
    }
}
