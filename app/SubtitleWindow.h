#pragma once
// The subtitle window: a see-through strip over the picture (or a window of its
// own) with two shadowed labels lying on each other.

#include "platform/OverlayWindow.h"

class QSlider;
class ShadowLabel;
struct Moravelle;

class SubtitleWindow : public OverlayWindow {
    Q_OBJECT
public:
    // Over its owner: the window manager keeps it above the owner, in full screen too; or drawn
    // `inside` the picture area, the window of its own then still a window.
    SubtitleWindow(QWidget* owner, QWidget* area, bool inside);

    // Shows the text on both labels, `lines` screen lines high.
    void showText(const QString& text, int lines, bool italic);
    bool italic() const;
    void setItalic(bool italic);
    // The labels sit at the window's top edge (subtitles up high) or its bottom edge.
    void alignLabels(bool top);
    // A movable, sizeable window of its own, or the see-through strip over the picture.
    void setWindowMode(bool window);
    bool windowMode() const { return windowMode_; }
    // Shadow modes 1-5: upper left, upper right, lower left, lower right, outline.
    void applyShadowMode(int mode);
    int shadowMode() const { return shadowMode_; }
    void setSubtitleFont(const QFont& font, const QColor& colour);
    QFont subtitleFont() const;
    QColor subtitleColour() const;

    ShadowLabel* subtitleLabel;
    ShadowLabel* outlineLabel;

signals:
    // A press on the window or its labels (which let presses through).
    void pressed(Qt::MouseButton button, QPoint global);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeLabels();
    bool top_ = false;
    bool windowMode_ = false;
    int shadowMode_ = 0;   // the window's Tag: the shadow mode last applied
};

// The subtitle style commands of both windows' size bars and the menu.
// A font size bar (main or editor) at pixel x: size = position div 100 + 10 on both labels and bars.
void SetSubtitleSizeAtPixel(Moravelle& app, const QSlider* bar, int x);
// Both bars and size labels show the labels' size.
void ShowSubtitleSize(Moravelle& app);
void ChooseSubtitleFont(Moravelle& app);
// The "Show Subtitle Window" item: a window of its own at its stored place, or the overlay.
void SubtitleWindowModeToggled(Moravelle& app);
