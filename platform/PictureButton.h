#pragma once
// A button drawn by two pictures: its normal look and its pressed look.

#include <QLabel>

class PictureButton : public QLabel {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);
    void setLooks(const QPixmap& normal, const QPixmap& pressed);
    bool isPressedLook() const { return pressedLook_; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showLook(bool pressed);
    QPixmap normal_, pressed_;
    bool pressedLook_ = false;
};

// A rounded button face with a caption, as the program's own dialogs draw them.
QPixmap drawButtonFace(const QString& caption, QSize size, bool pressed);
