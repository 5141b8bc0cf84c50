// The update check against a web server on the loopback address.
#include "app/MainWindow.h"
#include "app/message/MessageDialog.h"
#include "desktop/UpdateCheck.h"
#include "app/PlaylistEditor.h"
#include "app/ProgressWindow.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedServices.h"
#include "support/Wait.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The tests compare these message texts whole, so any change to the wording in the check must be
// matched here.
const QString CouldNotAccess = "Could not access Brackenmoore server.\n\nPlease try again later.";
const QString Latest = "You currently have the latest version Master.\n\nPlease check back later.";

// The fixture points the updater at the loopback server and links the fetch helper into the
// program folder. It answers every message dialog with No, while recording each dialog's question
// and statement.
class UpdateCheck : public testing::Test {
protected:
    void SetUp() override
    {
        t.app->services.updateServer = server.url();
        // QFile::link makes a symbolic link, so the helper named by FETCH_HELPER is found in the
        // program folder. One test removes the link to make the helper absent.
        QFile::link(FETCH_HELPER, t.app->services.programFolder + "moravelle-fetch");
        t.dialogs.answer = [this](QDialog& dialog) {
            auto& message = static_cast<MessageDialog&>(dialog);
            questions << message.QuestionLabel->text() + " / " + message.StatementLabel->text();
            message.Answer = 0;   // No
            return 0;
        };
    }
    // Runs a check and waits until it and whatever it started are over.
    void check(quint8 mode)
    {
        CheckForUpdates(*t.app, mode);
        // The check runs in the background; busy() stays true until everything it started has
        // ended, and this waits up to 20 seconds for that.
        ASSERT_TRUE(waitUntil([&] { return !t.app->updater->busy(); }, 20000));
    }
    // The query is taken in percent-encoded form, so QUrlQuery does the decoding and the escapes
    // can also be checked as sent.
    QUrlQuery lastQuery() { return QUrlQuery(QUrl(server.requests.value(0)).query(QUrl::FullyEncoded)); }

    TestPlayer t;
    LoopbackServer server;
    QStringList questions;   // "question / statement" of each message dialog
};

TEST_F(UpdateCheck, AnswersAreToldOnlyWhenAskedUnlessNewer)
{
    struct Case { QByteArray answer; quint8 mode; QStringList infos; int questions; };
    // A reply holds the release number, the version text and, for a newer release, a notes line;
    // release 7 is the one in use, as the query test shows. Mode 0 reports "latest" and failures.
    // Mode 1 stays silent unless a newer release comes with notes, which is then offered as one
    // question. An older release is never mentioned in either mode.
    const Case cases[] = {
        {"7\r\n3.07\r\n", 0, {Latest}, 0},
        {"7\r\n3.07\r\n", 1, {}, 0},
        {"6\r\n3.06\r\nold notes\r\n", 0, {}, 0},
        {"8\r\n3.1\r\n", 0, {CouldNotAccess}, 0},   // a newer release needs its notes line
        {"8\r\n3.1\r\n", 1, {}, 0},
        {"8\r\n3.1\r\nFaster.|Fewer bugs.\r\n", 1, {}, 1},
    };
    for (const Case& c : cases) {
        t.dialogs.infos.clear();
        questions.clear();
        // Both last-check fields are reset, so each case must write them again.
        t.state().LastUpdateCheckText = "Never";
        t.state().LastUpdateCheckDay = 1;
        server.bodies["/release.php"] = c.answer;
        check(c.mode);
        EXPECT_EQ(t.dialogs.infos, c.infos) << c.answer.constData() << int(c.mode);
        EXPECT_EQ(questions.size(), c.questions) << c.answer.constData();
        // Every case records the scripted clock's day, including the newer release without notes
        // that is reported as a failure.
        EXPECT_EQ(t.state().LastUpdateCheckText, "14-03-2026");
        EXPECT_EQ(t.state().LastUpdateCheckDay, DayNumberOf(t.clock.time.date()));
    }
}

TEST_F(UpdateCheck, NewerReleaseIsOffered)
{
    server.bodies["/release.php"] = "8\r\n3.1\r\nFaster.\r\n";
    check(0);
    EXPECT_EQ(questions, QStringList{"Good News Master. / Version 3.1 is now available for upgrade.\n\nDo you want to upgrade?"});
    // After the No answer, only the release request ever reached the server.
    EXPECT_EQ(server.requests.size(), 1) << "No: nothing fetched";
}

TEST_F(UpdateCheck, ServerFailureIsToldOnlyWhenAsked)
{
    // The server has no body for release.php, so the check fails. Only mode 0 reports it, the
    // last-check text stays "Never", and no releaseNo file is written.
    check(0);   // the server knows no release.php
    check(1);
    EXPECT_EQ(t.dialogs.infos, QStringList{CouldNotAccess});
    EXPECT_EQ(t.state().LastUpdateCheckText, "Never");
    EXPECT_FALSE(QFileInfo::exists(t.state().DataFolder + "releaseNo"));
}

TEST_F(UpdateCheck, AMissingFetchHelperIsAServerFailure)
{
    // With the helper gone, no request reaches the server at all, yet the user is shown the same
    // failure text.
    QFile::remove(t.app->services.programFolder + "moravelle-fetch");
    server.bodies["/release.php"] = "7\r\n3.07\r\n";
    check(0);
    EXPECT_EQ(t.dialogs.infos, QStringList{CouldNotAccess});
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(t.state().DataFolder + "releaseNo"));
}

TEST_F(UpdateCheck, QueryValuesArriveIntact)
{
    // The name holds &, + and = to prove they are escaped; a raw + in a query reads back as a
    // space.
    t.state().UserName = "Tom & Jerry+1=2";
    t.state().LibraryList = QStringList{"a", "b", "c"};
    check(0);
    ASSERT_EQ(server.requests.size(), 1);
    const QUrlQuery query = lastQuery();
    EXPECT_EQ(query.queryItemValue("un", QUrl::FullyDecoded), "Tom & Jerry+1=2") << server.requests[0].toStdString();
    EXPECT_TRUE(server.requests[0].contains("un=Tom%20%26%20Jerry%2B1%3D2")) << "a + would read as a space";
    EXPECT_EQ(query.queryItemValue("release"), "7");
    // ls is the library's size and cs the editor's category count. silly only has to fall between
    // 0 and 41999.
    EXPECT_EQ(query.queryItemValue("ls"), "3");
    EXPECT_EQ(query.queryItemValue("cs"), QString::number(t.app->playlistEditor->CatBox->count()));
    const int silly = query.queryItemValue("silly").toInt();
    EXPECT_TRUE(silly >= 0 && silly < 42000);
}

TEST_F(UpdateCheck, DownloadRunsOnlyWithTheDigestTheServerGave)
{
    // The package begins with the ar archive signature that .deb files carry.
    const QByteArray package = "!<arch>\ndebian-binary   a new release";
    const QString setup = t.state().DataFolder + "moravelle_setup.deb";
    struct Case { QByteArray digest; bool opened; QString refusal; };
    // The setup starts only when the SHA-256 hex digest matches the downloaded bytes. A wrong
    // digest is refused and an empty one is reported as unchecked, and in both cases the file is
    // deleted.
    const Case cases[] = {
        {QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex(), true, ""},
        {QCryptographicHash::hash("something else", QCryptographicHash::Sha256).toHex(), false, "Update refused.."},
        {"", false, "Update not checked.."},
    };
    for (const Case& c : cases) {
        questions.clear();
        t.shell.opened.clear();
        t.shell.started.clear();
        t.app->mainWindow->show();
        // The digest travels as the fourth line of the release reply.
        server.bodies["/release.php"] = "8\r\n3.1\r\nnotes\r\n" + c.digest + "\r\n";
        server.bodies["/moravelle_setup.deb"] = package;
        t.dialogs.answer = [this](QDialog& dialog) {
            auto& message = static_cast<MessageDialog&>(dialog);
            questions << message.QuestionLabel->text();
            message.Answer = questions.size() == 1 ? 1 : 0;   // upgrade, but no download page
            return 0;
        };
        check(0);
        EXPECT_EQ(t.shell.started, c.opened ? QStringList{setup} : QStringList{}) << c.digest.constData();
        EXPECT_EQ(QFileInfo::exists(setup), c.opened) << "a refused file is deleted";
        // Starting the setup hides the main window; a refused update leaves it shown.
        EXPECT_EQ(t.app->mainWindow->isVisible(), !c.opened) << "the player ends for the setup";
        // value(1) is the second dialog's question, or an empty string when only the upgrade offer
        // was asked.
        EXPECT_EQ(questions.value(1), c.refusal);
        EXPECT_TRUE(t.shell.opened.isEmpty()) << "no download page";
    }
}

TEST_F(UpdateCheck, ClosingTheProgressWindowCancelsQuietly)
{
    // The stalled path holds the request open, so the progress window is still up when the test
    // closes it.
    server.stalled << "/release.php";
    CheckForUpdates(*t.app, 0);
    ASSERT_TRUE(waitUntil([&] { return server.requests.size() == 1; }, 20000));
    EXPECT_TRUE(t.app->progressWindow->isVisible());
    // Closing the progress window must end the check within five seconds, with no message shown
    // and no releaseNo file written.
    t.app->progressWindow->close();
    ASSERT_TRUE(waitUntil([&] { return !t.app->updater->busy(); }, 5000));
    EXPECT_TRUE(t.dialogs.infos.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(t.state().DataFolder + "releaseNo"));
}

TEST_F(UpdateCheck, FirstTickChecksWhenTheWeekIsOver)
{
    server.bodies["/release.php"] = "7\r\n3.07\r\n";
    // A last check seven days back makes the first tick start an automatic check, which reports
    // nothing for the release in use.
    t.state().LastUpdateCheckDay = DayNumberOf(t.clock.time.date()) - 7;
    t.ticks(1);
    ASSERT_TRUE(waitUntil([&] { return !t.app->updater->busy(); }, 20000));
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(t.dialogs.infos.isEmpty()) << "automatic: silent";
}

} // namespace
