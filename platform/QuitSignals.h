#pragma once
// SIGTERM, SIGINT and SIGHUP reach the window thread as a Qt signal, so the
// program closes its main window as the close button does (logout, kill, Ctrl+C).

#include <QObject>

class QSocketNotifier;

class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

    // The process ends after the given time even if its close is held up (a disk that does not
    // answer): a logout never waits on it. Every file is written whole or not at all, so nothing tears.
    static void endProcessAfter(int seconds);

signals:
    void received();

private:
    QSocketNotifier* notifier_ = nullptr;
};
