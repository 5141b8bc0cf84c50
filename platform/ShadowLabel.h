#pragma once
// A label whose text casts a solid shadow, on a see-through background.

#include <QBitmap>
#include <QImage>
#include <QWidget>

class ShadowLabel : public QWidget {
    Q_OBJECT
public:
    explicit ShadowLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    void setTextColor(const QColor& color);
    QColor textColor() const { return textColor_; }
    void setShadow(const QColor& color, QPoint offset);   // offset (-3, 3): towards the left-bottom
    QPoint shadowOffset() const { return shadowOffset_; }
    void setAlignment(Qt::Alignment alignment);
    QSize sizeHint() const override;
    // The pixels that text and shadow cover, for windows cut to their content.
    QBitmap coverage() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textArea() const;
    // Text and shadow as the label shows them, on a see-through ground.
    QImage picture() const;
    QString text_;
    QColor textColor_ = Qt::black;
    QColor shadowColor_ = Qt::gray;
    QPoint shadowOffset_{-3, 3};
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

// Whether see-through windows are drawn translucent (a compositor runs) or
// must be cut to their content with a mask.
bool translucentWindowsWork();
