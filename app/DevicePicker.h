#pragma once
// The audio output device picker: a small pop-up list of the engine's devices, read from
// the engine each time it shows, that closes itself.

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QTimer;
struct Moravelle;

class DevicePicker : public QWidget {
    Q_OBJECT
public:
    explicit DevicePicker(Moravelle& app);

    // Opened near the bottom right corner of the window whose button asked for it; closed when open.
    void ToggleNear(const QWidget& window);
    void deviceListDoubleClicked(QListWidgetItem* item);
    void onAutoCloseTimeout();

    QListWidget* deviceList;
    QTimer* autoCloseTimer;   // closes the picker 10 s after it shows

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Moravelle& app_;
    bool closeOnRelease_ = false;
};
