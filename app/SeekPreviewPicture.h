#pragma once
// The film's picture above a seek bar at the pointer, while the pointer is over the bar.

#include <QImage>
#include <QWidget>

class QSlider;
struct Moravelle;

class SeekPreviewPicture : public QWidget {
    Q_OBJECT
public:
    // A child of `window` (the bar's own window), so it stays inside it on every desktop.
    SeekPreviewPicture(Moravelle& app, QSlider* bar, QWidget* window);

    const QImage& picture() const { return picture_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void shown(const QImage& picture);
    void place();

    Moravelle& app_;
    QSlider* bar_;
    QImage picture_;
    int x_ = 0;               // the pointer on the bar
    bool hovering_ = false;
};
