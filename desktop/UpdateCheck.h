#pragma once
// Asking the update server whether a newer release exists, and fetching the new setup
// package, checking it against the digest the server gave and opening it.

#include "desktop/Download.h"
#include "desktop/Version.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <functional>

struct Player;

// The update server; only ever spoken to encrypted.
inline const QUrl UpdateServer{QStringLiteral("https://updates.moravelle.org")};

// The answer file: release number, version text, release notes, SHA-256 of the setup package.
struct UpdateAnswer {
    quint16 release = 0;
    QString version;
    int lines = 0;
    QByteArray digest;   // 64 hexadecimal digits, empty when missing or malformed
};
enum class UpdateVerdict { Latest, Newer, Older, Incomplete };

UpdateAnswer ParseUpdateAnswer(const QStringList& lines);
UpdateVerdict JudgeUpdate(const UpdateAnswer& answer, quint16 ours);
// The address of a server file with its query; every value is percent-encoded.
QUrl ServerAddress(const QUrl& server, const QString& path, const QList<std::pair<QString, QString>>& query);
QUrl ReleaseQuery(const QUrl& server, int silly, const QString& userName, qsizetype libraryLines, int categories);
bool FileDigestIs(const QString& file, const QByteArray& sha256);

// One check or download at a time; the progress window shows it and closing it cancels.
class Updater : public QObject {
    Q_OBJECT
public:
    explicit Updater(Player& app);
    ~Updater() override;
    // Mode 0: asked by the user, every outcome is told. Otherwise automatic: silent
    // unless a newer release is found.
    void CheckForUpdates(quint8 mode);
    void InstallUpdate(const QByteArray& digest);
    bool busy() const { return !download_.isNull(); }
    // The progress window was closed: the download in flight stops.
    void cancel();

private:
    void fetch(const QUrl& url, const QString& file, const QString& caption, std::function<void(Download::Outcome)> then);
    void answered(Download::Outcome outcome);
    void offerDownloadPage(const QString& question, const QString& statement);

    Player& app_;
    QPointer<Download> download_;
    quint8 mode_ = 0;
};

void CheckForUpdates(Player& app, quint8 mode);
