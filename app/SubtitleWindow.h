#pragma once
// The subtitle window: a see-through strip over the picture (or a window of its
// own) with two shadowed labels lying on each other.

#include <QWidget>

class ShadowLabel;

class SubtitleWindow : public QWidget {
    Q_OBJECT
public:
    SubtitleWindow();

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
    int shownEntry = -1;   // the subtitle entry on the labels, -1 for none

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
