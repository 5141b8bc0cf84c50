#include "playback/DevicePickerForm.h"

#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

TForm5::TForm5() : QWidget(nullptr, Qt::Popup)
{
    setObjectName("Form5");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListBox1);
    resize(300, 120);
    Timer1 = new QTimer(this);
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &QWidget::close);
}
