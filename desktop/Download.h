#pragma once
// One file fetched over the network into a local file, asynchronously, with its progress.
// The fetch runs in the helper program moravelle-fetch, so the player itself never loads
// the network libraries. A download that fails or is cancelled leaves no file behind.

#include <QObject>
#include <QProcess>

class QUrl;

class Download : public QObject {
    Q_OBJECT
public:
    enum Outcome { Done, Failed, Cancelled };
    // `helper` is the path of moravelle-fetch. Connect to the signals right after construction:
    // even a helper that cannot start is reported later, from the event loop.
    Download(const QString& helper, const QUrl& url, const QString& file, QObject* parent = nullptr);
    ~Download() override;
    void cancel();
    // Why a failed download failed.
    QString error() const { return error_; }

signals:
    void progress(qint64 received, qint64 total);   // total -1 while unknown
    void finished(Download::Outcome outcome);

private:
    void readProgress();
    void end(Outcome outcome);

    QProcess helper_;
    QString file_;
    QString error_;
    bool cancelled_ = false;
    bool ended_ = false;
};
