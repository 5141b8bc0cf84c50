#include "platform/Widgets.h"

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place, int pixels, bool bold)
{
    auto label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    label->setGeometry(place);
    return label;
}

QSlider* makeSlider(QWidget* parent, const QString& name, Qt::Orientation orientation, int minimum, int maximum,
                    int value, const QRect& place)
{
    auto slider = new QSlider(orientation, parent);
    slider->setObjectName(name);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    slider->setGeometry(place);
    return slider;
}
