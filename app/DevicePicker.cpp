#include "app/DevicePicker.h"

#include "app/Moravelle.h"
#include "platform/MediaPlayer.h"
#include "platform/Pointer.h"

#include <QEvent>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

DevicePicker::DevicePicker(Moravelle& app) : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), app_(app)
{
    setObjectName("devicePicker");
    deviceList = new QListWidget(this);
    deviceList->setObjectName("deviceList");
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(deviceList);
    resize(300, 120);
    autoCloseTimer = new QTimer(this);
    autoCloseTimer->setInterval(10000);
    connect(autoCloseTimer, &QTimer::timeout, this, &DevicePicker::onAutoCloseTimeout);
    connect(deviceList, &QListWidget::itemDoubleClicked, this, &DevicePicker::deviceListDoubleClicked);
    deviceList->viewport()->installEventFilter(this);
}

void DevicePicker::ToggleNear(const QWidget& window)
{
    const QRect place = window.geometry();
    move(place.right() + 1 - width() - 10, place.bottom() + 1 - height() - 40);
    if (isVisible()) close();
    else show();
}

void DevicePicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    closeOnRelease_ = false;
    MediaPlayer& player = app_.player();
    deviceList->clear();
    for (int i = 0, count = player.outputDeviceCount(); i < count; ++i)
        deviceList->addItem(player.outputDeviceAt(i));
    const QList<QListWidgetItem*> current = deviceList->findItems(player.outputDevice(), Qt::MatchExactly);
    if (!current.isEmpty()) deviceList->setCurrentItem(current.first());
    autoCloseTimer->start();
}

void DevicePicker::deviceListDoubleClicked(QListWidgetItem* item)
{
    if (!item) return;
    // The engine moves the sound to the device at once: the file stays open where it is, paused or playing.
    app_.player().setOutputDevice(item->text());
    // A window gone while the button is down never hears it come up, and the tick, taking it for
    // held, would leave the seek bars alone: the picker goes with the release.
    if (app_.services.pointer->leftButtonDown()) closeOnRelease_ = true;
    else close();
}

bool DevicePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (closeOnRelease_ && watched == deviceList->viewport() && event->type() == QEvent::MouseButtonRelease) {
        closeOnRelease_ = false;
        close();
    }
    return QWidget::eventFilter(watched, event);
}

void DevicePicker::onAutoCloseTimeout()
{
    autoCloseTimer->stop();
    close();
}
