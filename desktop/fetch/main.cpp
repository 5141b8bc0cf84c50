// moravelle-fetch ADDRESS FILE: the player's helper that fetches one file over the network.
// It writes FILE and reports "received total" lines on its output (total -1 while unknown).
// On failure it removes FILE, says why on its error output and exits with 1.
// The player runs it instead of fetching itself, so that a player that only plays never
// carries the network libraries (and what they load) in its memory.
#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <cstdio>

namespace {

constexpr int StalledMs = 30000;   // no byte for this long ends the fetch

int fail(QFile& file, const QString& why)
{
    file.remove();
    std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: moravelle-fetch ADDRESS FILE\n", stderr);
        return 1;
    }
    QFile file(arguments[2]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fail(file, file.errorString());

    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(arguments[1], QUrl::StrictMode));
    request.setTransferTimeout(StalledMs);
    // Never from an encrypted address to a plain one.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network.get(request);
    QString error;
    auto writeArrived = [&] {
        const QByteArray part = reply->readAll();
        if (error.isEmpty() && file.write(part) != part.size()) {
            error = file.errorString();   // a full disk: nothing more is worth fetching
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, writeArrived);
    QObject::connect(reply, &QNetworkReply::downloadProgress, [](qint64 received, qint64 total) {
        std::printf("%lld %lld\n", static_cast<long long>(received), static_cast<long long>(total));
        std::fflush(stdout);
    });
    QObject::connect(reply, &QNetworkReply::finished, [&] {
        writeArrived();
        if (error.isEmpty() && reply->error() != QNetworkReply::NoError) error = reply->errorString();
        if (error.isEmpty() && !file.flush()) error = file.errorString();
        file.close();
        application.exit(error.isEmpty() ? 0 : 1);
    });
    if (application.exec() == 0) return 0;
    return fail(file, error);
}
