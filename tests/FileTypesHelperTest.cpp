// The file-type helper program, run for real on a scratch data folder with a recording xdg-mime.
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixture builds a scratch tree: a bin folder holding a fake xdg-mime and a share folder
// through which the helper sees only the system's MIME types.
class FileTypesHelper : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        QDir().mkpath(scratch.filePath("bin"));
        QDir().mkpath(scratch.filePath("share"));
        // The system's MIME database, and nothing else of the system's data.
        QFile::link("/usr/share/mime", scratch.filePath("share/mime"));
        QFile fake(scratch.filePath("bin/xdg-mime"));
        ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
        // The fake xdg-mime writes each argument on its own line to
        // $XDG_DATA_HOME/xdg-mime-arguments, which the tests read back as
        // "data/xdg-mime-arguments".
        fake.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$XDG_DATA_HOME/xdg-mime-arguments\"\n");
        fake.close();
        // Owner execute permission is needed for the shell to run the script when it is found
        // through PATH.
        fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Writes the request and runs the helper on it; returns its exit code.
    int run(const QStringList& request)
    {
        QFile file(scratch.filePath("associations"));
        if (!file.open(QIODevice::WriteOnly)) return -2;
        // The request is the program's path followed by the file extensions, one per line, joined
        // with CRLF and ending with one.
        file.write(request.join("\r\n").toUtf8() + "\r\n");
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", scratch.filePath("data"));
        environment.insert("XDG_DATA_DIRS", scratch.filePath("share"));
        environment.insert("XDG_CONFIG_HOME", scratch.filePath("config"));
        // The scratch bin folder comes first so the fake xdg-mime wins; the system PATH is
        // appended only while systemPath is set.
        environment.insert("PATH", scratch.filePath("bin") + (systemPath ? ":" + environment.value("PATH") : QString()));
        // Turns off AddressSanitizer's leak report in the helper, which would otherwise change its
        // exit code.
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        QProcess helper;
        helper.setProcessEnvironment(environment);
        helper.start(FILETYPES_EXECUTABLE, {file.fileName()});
        // A run that takes longer than 60 s returns -1, and a request that cannot be written
        // returns -2. Neither value is one of the helper's own exit codes checked here.
        if (!helper.waitForFinished(60000)) return -1;
        errors = QString::fromLocal8Bit(helper.readAllStandardError());
        return helper.exitCode();
    }
    QString read(const QString& name)
    {
        QFile file(scratch.filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Asks Qt's database for the canonical name, so the expectations follow whatever aliases the
    // system database uses.
    static QString typeOf(const char* name) { return QMimeDatabase().mimeTypeForName(name).name(); }

    QTemporaryDir scratch;
    bool systemPath = true;   // the system's programs after the scratch ones
    QString errors;
};

TEST_F(FileTypesHelper, WritesTheDesktopEntryAndMakesItTheDefault)
{
    const QString program = "/opt/Media Players/moravelle";
    ASSERT_EQ(run({program, "avi", "mkv", "flac"}), 0) << errors.toStdString();
    const QStringList types{typeOf("video/x-msvideo"), typeOf("video/x-matroska"), typeOf("audio/flac")};
    EXPECT_EQ(read("data/xdg-mime-arguments").split('\n', Qt::SkipEmptyParts),
              (QStringList{"default", "moravelle.desktop"} + types));
    const QString entry = read("data/applications/moravelle.desktop");
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/Media Players/moravelle\" %f\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nMimeType=" + types.join(';') + ";\n")) << entry.toStdString();
    EXPECT_FALSE(QFile::exists(scratch.filePath("associations"))) << "a request carried out is removed";

    QFile::remove(scratch.filePath("data/xdg-mime-arguments"));
    // The second request holds one known and one unknown extension. Exit code 4 reports the
    // unknown one, while the known type is still made the default.
    ASSERT_EQ(run({"/elsewhere/moravelle", "mp3", "zzqq"}), 4);
    EXPECT_EQ(errors.trimmed(), "No file type is known for .zzqq. The others now open with Moravelle.");
    EXPECT_EQ(read("data/xdg-mime-arguments").split('\n', Qt::SkipEmptyParts),
              (QStringList{"default", "moravelle.desktop", typeOf("audio/mpeg")}));
    // The path differs from the first run, but the desktop entry written then is kept unchanged.
    EXPECT_EQ(read("data/applications/moravelle.desktop"), entry) << "an installed entry is left alone";
}

TEST_F(FileTypesHelper, RefusesWhatItCannotDo)
{
    // A request that holds only the program path names no types and gives exit code 1.
    EXPECT_EQ(run({"/usr/bin/moravelle"}), 1);
    EXPECT_EQ(errors.trimmed(), "The request " + scratch.filePath("associations") + " names no file types.");
    QFile::remove(scratch.filePath("bin/xdg-mime"));
    // Without the fake and without the system PATH no xdg-mime can be found, which gives exit code
    // 2.
    systemPath = false;
    EXPECT_EQ(run({"/usr/bin/moravelle", "avi"}), 2);
    EXPECT_TRUE(errors.contains("xdg-mime is not installed")) << errors.toStdString();
}

} // namespace
