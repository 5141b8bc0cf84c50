#pragma once
// The subtitle window: a see-through strip over the picture (or a window of its
// own) with two shadowed labels lying on each other.

#include <QWidget>

class ShadowLabel;

class TSubtitle : public QWidget {
    Q_OBJECT
public:
    TSubtitle();

    // Shows the text on both labels, `lines` screen lines high.
    void showText(const QString& text, int lines, bool italic);
    bool italic() const;
    void setItalic(bool italic);
    // The labels sit at the window's top edge (subtitles up high) or its bottom edge.
    void alignLabels(bool top);

    ShadowLabel* SubLabel;
    ShadowLabel* SubLabel1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeLabels();
    bool top_ = false;
};
