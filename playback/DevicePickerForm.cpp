/*
 * Shows a small frameless pop-up list of audio output devices. When it shows, it selects the
 * device in use and starts a 10-second timer that closes it. A double click passes the chosen
 * entry's text to ChooseOutputDevice. Each showing goes through showEvent to FormShow, and that
 * restarts the timer.
 */
#include "playback/DevicePickerForm.h"

#include "app/Moravelle.h"
#include "platform/MediaPlayer.h"
#include "playback/Transport.h"

#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

TForm5::TForm5(Moravelle& app) : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), app_(app)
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
    connect(Timer1, &QTimer::timeout, this, &TForm5::Timer1Timer);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TForm5::ListBox1DblClick);
}

void TForm5::ToggleNear(const QWidget& window)
{
    const QRect place = window.geometry();
    // The window is placed 10 pixels in from the right and 40 up from the bottom. For an 800 by
    // 600 window at the origin, a 300 by 120 picker lands at (490, 440). The move happens before
    // closing as well.
    move(place.right() + 1 - width() - 10, place.bottom() + 1 - height() - 40);
    if (isVisible()) close();
    else show();
}

void TForm5::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TForm5::FormShow()
{
    // Only an exact text match is selected. With no match, the selection stays as it was.
    const QList<QListWidgetItem*> current = ListBox1->findItems(app_.mp().Audio_Output_Device(), Qt::MatchExactly);
    if (!current.isEmpty()) ListBox1->setCurrentItem(current.first());
    Timer1->start();
}

void TForm5::ListBox1DblClick(QListWidgetItem* item)
{
    if (item) ChooseOutputDevice(app_, item->text());
}

void TForm5::Timer1Timer()
{
    // The timer is stopped first, so it does not fire again while the picker stays closed.
    Timer1->stop();
    close();
}
