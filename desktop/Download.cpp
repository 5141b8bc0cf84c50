#include "desktop/Download.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {
constexpr int StalledMs = 30000;   // no byte for this long ends the download
} // namespace

Download::Download(QNetworkAccessManager& network, const QUrl& url, const QString& file, QObject* parent)
    : QObject(parent), file_(file)
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error_ = file_.errorString();
        QTimer::singleShot(0, this, [this] { emit finished(Failed); });   // callers connect after construction
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(StalledMs);
    // Never from an encrypted address to a plain one.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    reply_ = network.get(request);
    connect(reply_, &QNetworkReply::readyRead, this, &Download::writeArrived);
    connect(reply_, &QNetworkReply::downloadProgress, this, &Download::progress);
    connect(reply_, &QNetworkReply::finished, this, &Download::end);
}

Download::~Download()
{
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    if (file_.isOpen()) file_.remove();
}

void Download::cancel()
{
    cancelled_ = true;
    if (reply_) reply_->abort();
}

void Download::writeArrived()
{
    const QByteArray part = reply_->readAll();
    if (error_.isEmpty() && file_.write(part) != part.size()) {
        error_ = file_.errorString();   // a full disk: nothing more is worth fetching
        reply_->abort();
    }
}

void Download::end()
{
    writeArrived();
    Outcome outcome = Done;
    if (cancelled_) {
        outcome = Cancelled;
    } else if (!error_.isEmpty()) {
        outcome = Failed;
    } else if (reply_->error() != QNetworkReply::NoError) {
        error_ = reply_->errorString();
        outcome = Failed;
    } else if (!file_.flush()) {
        error_ = file_.errorString();
        outcome = Failed;
    }
    file_.close();
    if (outcome != Done) file_.remove();
    reply_->deleteLater();
    reply_ = nullptr;
    emit finished(outcome);
}
