#pragma once
// The passing notice: yellow text with a black shadow floating over the picture.

#include <QWidget>

class ShadowLabel;

class NoticeWindow : public QWidget {
    Q_OBJECT
public:
    explicit NoticeWindow(QWidget* parent = nullptr);
    // Places the notice with its text right-aligned at the given rectangle and shows it.
    void showAt(const QRect& place);

    ShadowLabel* FlashLabel;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeLabel();
};
