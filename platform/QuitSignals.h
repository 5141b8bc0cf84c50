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

signals:
    void received();

private:
    QSocketNotifier* notifier_ = nullptr;
};
