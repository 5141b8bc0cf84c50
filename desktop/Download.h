#pragma once
// One file fetched over the network into a local file, asynchronously, with its progress.
// A download that fails or is cancelled leaves no file behind.

#include <QFile>
#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

class Download : public QObject {
    Q_OBJECT
public:
    enum Outcome { Done, Failed, Cancelled };
    Download(QNetworkAccessManager& network, const QUrl& url, const QString& file, QObject* parent = nullptr);
    ~Download() override;
    void cancel();
    // Why a failed download failed.
    QString error() const { return error_; }

signals:
    void progress(qint64 received, qint64 total);   // total -1 while unknown
    void finished(Download::Outcome outcome);

private:
    void writeArrived();
    void end();

    QFile file_;
    QPointer<QNetworkReply> reply_;
    QString error_;
    bool cancelled_ = false;
};
