/*
 * Asks the update server, through the fetch helper program, whether a newer release exists, and
 * installs it when the user agrees. The answer file is parsed into release, version and digest and
 * judged against ReleaseNumber. A newer release leads to downloading the setup package, checking
 * its SHA-256 and running it. The Updater keeps at most one Download in download_, and busy()
 * turns away new work while one is set. fetch opens the progress window, wires up the download's
 * signals and hands the outcome to a continuation. The mode given to CheckForUpdates is kept in
 * mode_ so that answered knows whether to report quiet outcomes.
 */
#include "desktop/UpdateCheck.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"
#include "platform/Utilities.h"
#include "player/Player.h"
#include "player/PlayerView.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <climits>

namespace {

const QString CouldNotAccess = QStringLiteral("Could not access Brackenmoore server.\n\nPlease try again later.");
const QString AnswerFileName = QStringLiteral("releaseNo");
const QString SetupFileName = QStringLiteral("moravelle_setup.deb");
const QString FetchHelperName = QStringLiteral("moravelle-fetch");

// A random value in [0, 42000), so each request carries a different number.
int silly() { return int(QRandomGenerator::global()->bounded(42000)); }

} // namespace

UpdateAnswer ParseUpdateAnswer(const QStringList& lines)
{
    UpdateAnswer answer;
    answer.lines = int(lines.size());
    answer.release = quint16(TextToInt(lines.value(0)));
    answer.version = lines.value(1);
    // The digest is trimmed and lowercased so that it compares with QByteArray::toHex output,
    // which is lowercase; anything other than exactly 64 hex digits leaves the digest empty.
    const QByteArray digest = lines.value(3).trimmed().toLatin1().toLower();
    static const QByteArray hex = "0123456789abcdef";
    if (digest.size() == 64 && std::all_of(digest.begin(), digest.end(), [](char c) { return hex.contains(c); }))
        answer.digest = digest;
    return answer;
}

// With ours = 7: an answer of 7 gives Latest and 6 gives Older. An answer of 8 gives Newer only
// with at least 3 lines; with 2 lines it gives Incomplete.
UpdateVerdict JudgeUpdate(const UpdateAnswer& answer, quint16 ours)
{
    if (answer.release == ours) return UpdateVerdict::Latest;
    if (answer.release < ours) return UpdateVerdict::Older;
    return answer.lines >= 3 ? UpdateVerdict::Newer : UpdateVerdict::Incomplete;
}

QUrl ServerAddress(const QUrl& server, const QString& path, const QList<std::pair<QString, QString>>& query)
{
    QUrl url = server;
    QString base = url.path();
    while (base.endsWith('/')) base.chop(1);
    url.setPath(base + path);
    QStringList pairs;
    for (const auto& [key, value] : query) {
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(value));
        // Only values are percent-encoded. An empty key leaves the bare value, as InstallUpdate
        // uses it: "?12345" with no name.
        pairs << (key.isEmpty() ? encoded : key + "=" + encoded);
    }
    url.setQuery(pairs.join('&'));
    return url;
}

QUrl ReleaseQuery(const QUrl& server, int silly, const QString& userName, qsizetype libraryLines, int categories)
{
    return ServerAddress(server, "/release.php",
                         {{"silly", IntToText(silly)}, {"release", IntToText(ReleaseNumber)}, {"un", userName},
                          {"ls", IntToText(libraryLines)}, {"cs", IntToText(categories)}});
}

bool FileDigestIs(const QString& file, const QByteArray& sha256)
{
    QFile read(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // False for an empty expected digest, a file that cannot be opened or a failed read, so a
    // missing checksum never passes.
    if (sha256.isEmpty() || !read.open(QIODevice::ReadOnly) || !hash.addData(&read)) return false;
    return hash.result().toHex() == sha256;
}

Updater::Updater(Player& app) : app_(app) {}

void Updater::cancel()
{
    if (download_) download_->cancel();
}

// download_ may already be null, in which case this deletes nothing.
Updater::~Updater() { delete download_.data(); }

void Updater::fetch(const QUrl& url, const QString& file, const QString& caption, std::function<void(Download::Outcome)> then)
{
    PlayerView& view = app_.view();
    view.openProgress(caption, 100);
    // An old file is removed first, so a stale answer or package from an earlier run cannot be
    // taken for this download's result.
    QFile::remove(file);
    download_ = new Download(app_.services.programFolder + FetchHelperName, url, file, this);
    connect(download_, &Download::progress, this, [&view](qint64 received, qint64 total) {
        // An unknown size shows the bar busy.
        view.showProgress(QString(), int(qMin(received, total)), total > 0 ? int(qMin<qint64>(total, INT_MAX)) : 0);
    });
    connect(download_, &Download::finished, this, [this, &view, then](Download::Outcome outcome) {
        // deleteLater is used because this runs inside the Download's own signal. The pointer is
        // cleared by hand because a QPointer stays set until deletion, and busy() must already be
        // false when `then` starts another fetch.
        download_->deleteLater();
        download_ = nullptr;   // the window closes next, which then cancels nothing
        view.closeProgress();
        view.bringToFront();
        then(outcome);
    });
}

void Updater::CheckForUpdates(quint8 mode)
{
    // A second request while one is in flight is dropped without a word, even when the user asked.
    if (busy()) return;
    PlayerState& state = app_.state;
    // The day is recorded when the check starts, so a failed or cancelled check still counts for
    // that day.
    state.LastUpdateCheckDay = DayNumberOf(app_.services.clock->now().date());
    mode_ = mode;
    const QUrl query = ReleaseQuery(app_.services.updateServer, silly(), state.UserName, state.LibraryList.size(),
                                    app_.store.entries.size());
    fetch(query, state.DataFolder + AnswerFileName, "Checking online for updates..  Please wait..",
          [this](Download::Outcome outcome) { answered(outcome); });
}

void Updater::answered(Download::Outcome outcome)
{
    PlayerState& state = app_.state;
    const bool asked = mode_ == 0;
    if (outcome == Download::Cancelled) return;   // the user closed the window
    if (outcome == Download::Failed) {
        if (asked) app_.dialogs().showInfo(CouldNotAccess);
        return;
    }
    const QString answerFile = state.DataFolder + AnswerFileName;
    // Without an answer file nothing is reported and LastUpdateCheckText stays unchanged.
    if (!QFileInfo::exists(answerFile)) return;
    state.LastUpdateCheckText = app_.services.clock->now().date().toString("dd-MM-yyyy");
    const UpdateAnswer answer = ParseUpdateAnswer(readTextLines(answerFile));
    switch (JudgeUpdate(answer, ReleaseNumber)) {
    case UpdateVerdict::Latest:
        if (asked)
            app_.dialogs().showInfo("You currently have the latest version " + state.UserName + ".\n\nPlease check back later.");
        return;
    case UpdateVerdict::Incomplete:
        if (asked) app_.dialogs().showInfo(CouldNotAccess);
        return;
    case UpdateVerdict::Older:
        return;
    case UpdateVerdict::Newer:
        if (app_.view().ask("Good News " + state.UserName + ".",
                            "Version " + answer.version + " is now available for upgrade.\n\nDo you want to upgrade?"))
            InstallUpdate(answer.digest);
        return;
    }
}

void Updater::InstallUpdate(const QByteArray& digest)
{
    if (busy()) return;
    if (digest.isEmpty())
        return offerDownloadPage("Update not checked..", "The server gave no checksum for the update, so it cannot be "
                                                         "checked and was not installed.\n\nWould you like to visit the "
                                                         "download page instead?");
    const QString setup = app_.state.DataFolder + SetupFileName;
    fetch(ServerAddress(app_.services.updateServer, "/" + SetupFileName, {{QString(), IntToText(silly())}}), setup,
          "Downloading update..  Please wait..", [this, setup, digest](Download::Outcome outcome) {
              if (outcome == Download::Cancelled) return;
              // A finished download whose file is absent is treated like a failed one.
              if (outcome == Download::Failed || !QFileInfo::exists(setup))
                  return offerDownloadPage("Could not access server..", "Would you like to visit the download page instead?");
              if (!FileDigestIs(setup, digest)) {
                  QFile::remove(setup);   // never opened
                  return offerDownloadPage("Update refused..", "The downloaded update did not match its checksum, so it "
                                                               "was deleted and not installed.\n\nWould you like to visit "
                                                               "the download page instead?");
              }
              // The main window closes only when RunFile reports that the package was opened.
              if (RunFile(setup, *app_.services.shell, app_.dialogs())) app_.view().closeMainWindow();
          });
}

void Updater::offerDownloadPage(const QString& question, const QString& statement)
{
    // The download page is opened through the shell only after the user agrees.
    if (!app_.view().ask(question, statement)) return;
    RunFile(ServerAddress(app_.services.updateServer, "/index.php", {{"page", "download"}}).toString(QUrl::FullyEncoded),
            *app_.services.shell, app_.dialogs());
}

void CheckForUpdates(Player& app, quint8 mode)
{
    // Without an update checker the call does nothing.
    if (app.updateChecker) app.updateChecker->CheckForUpdates(mode);
}
