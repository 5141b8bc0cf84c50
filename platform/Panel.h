#pragma once
// A plain panel that carries a Tag, as the windows' layout logic keeps state in it,
// and optionally paints a vertical gradient as its background picture.

#include <QColor>
#include <QWidget>

class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr, const QString& name = QString());
    void setColor(const QColor& color);
    void setGradient(const QColor& top, const QColor& bottom);
    int Tag = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor top_, bottom_;
};
