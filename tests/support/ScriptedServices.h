#pragma once
// Scripted stand-ins for the outside world and a whole player built on them.

#include "app/Moravelle.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FramePreview.h"
#include "platform/HotKeys.h"
#include "platform/MessageBus.h"
#include "platform/Pointer.h"
#include "platform/ScreenCapture.h"
#include "platform/ScreenSaver.h"
#include "platform/Shell.h"
#include "platform/SingleInstance.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMediaPlayer.h"

#include <QTemporaryDir>
#include <functional>
#include <utility>
#include <optional>

// Records every box; dialog windows are answered by `answer`, which gets the
// real dialog and returns its result code.
class ScriptedDialogs : public Dialogs {
public:
    QStringList infos;
    QString openAnswer;
    QStringList openFilters;
    QStringList openFolders;   // where each open dialog started
    std::function<int(QDialog&)> answer = [](QDialog&) { return 0; };
    void showInfo(const QString& text) override { infos << text; }
    QStringList questions;
    bool confirmAnswer = true;
    bool confirm(const QString& text) override
    {
        questions << text;
        return confirmAnswer;
    }
    // Each input query: its caption, then its default text.
    QStringList asked;
    QString askAnswer = "-1";
    std::function<void()> whileAsking = [] {};
    QString askText(const QString& caption, const QString&, const QString& defaultText) override
    {
        asked << caption << defaultText;
        whileAsking();
        return askAnswer;
    }
    QString openFile(const QString& filter, const QString& fileName) override
    {
        openFilters << filter;
        openFolders << fileName;
        return openAnswer;
    }
    int exec(QDialog& dialog) override { return answer(dialog); }
    std::function<bool(QFont&)> fontAnswer = [](QFont&) { return false; };
    bool chooseFont(QFont& font) override { return fontAnswer(font); }
    std::function<bool(QColor&)> colourAnswer = [](QColor&) { return false; };
    QStringList colourTitles;
    bool chooseColour(QColor& colour, const QString& title) override
    {
        colourTitles << title;
        return colourAnswer(colour);
    }
    // Several files: these, else the one open answer.
    QStringList openAnswers;
    QStringList openFiles(const QString& filter, const QString& folder) override
    {
        const QString one = openFile(filter, folder);
        return !openAnswers.isEmpty() ? openAnswers : one.isEmpty() ? QStringList() : QStringList{one};
    }
    QString folderAnswer;
    QStringList folderCaptions;
    QString chooseFolder(const QString& caption, const QString&) override
    {
        folderCaptions << caption;
        return folderAnswer;
    }
};

class ScriptedShell : public Shell {
public:
    QStringList started;   // "program arg arg"
    QList<QUrl> opened;
    int result = ShellResult::Success;
    int startProgram(const QString& program, const QStringList& arguments, const QString&) override
    {
        started << (QStringList{program} + arguments).join(' ');
        return result;
    }
    int open(const QUrl& url) override
    {
        opened << url;
        return result;
    }
    bool fileExists(const QString&) override { return true; }
    bool isFolder(const QString&) override { return false; }
    bool isExecutable(const QString&) override { return true; }
    QString findProgram(const QString& name) override { return "/usr/bin/" + name; }
    QStringList shownInFolder;
    int showInFolder(const QString& file) override
    {
        shownInFolder << file;
        return result;
    }
    QStringList titles;   // the desktop's windows
    QStringList windowTitles() override { return titles; }
    // Programs run to their end: "program arg arg", answered with exitCode and errorText.
    QStringList ran;
    int exitCode = 0;
    QString errorText;
    void runProgram(const QString& program, const QStringList& arguments, const Finished& finished) override
    {
        ran << (QStringList{program} + arguments).join(' ');
        finished(exitCode, errorText);
    }
};

// A screen that cannot be read unless the test gives its picture; remembers the areas asked for.
class ScriptedScreen : public ScreenCapture {
public:
    QImage picture;
    QList<QRect> asked;
    QImage grab(const QRect& area) override
    {
        asked << area;
        return picture;
    }
};

class ScriptedClock : public Clock {
public:
    QDateTime time{QDate(2026, 3, 14), QTime(15, 9, 26)};
    QDateTime now() const override { return time; }
};

class ScriptedPointer : public Pointer {
public:
    QPoint where{-1000, -1000};
    bool leftDown = false;
    QPoint position() override { return where; }
    bool leftButtonDown() override { return leftDown; }
};

class MemoryMailbox : public Mailbox {
public:
    QByteArray bytes;
    bool append(const QByteArray& more) override
    {
        bytes += more;
        return true;
    }
    QByteArray takeAll() override { return std::exchange(bytes, {}); }
    bool refusing = false;
    void refuseHandOffs() override { refusing = true; }
};

class ScriptedHotKeys : public HotKeys {
public:
    QList<int> grabbed;   // the keys while grabbed
    QList<int> held;      // keys another program holds: they cannot be grabbed
    QStringList what;     // what each grabbed key does, as the desktop is told
    QList<int> grab(const QList<HotKey>& keys) override
    {
        grabbed.clear();
        what.clear();
        QList<int> missing;
        for (const HotKey& key : keys) {
            (held.contains(key.key) ? missing : grabbed) << key.key;
            if (!held.contains(key.key)) what << key.what;
        }
        return missing;
    }
    void release() override { grabbed.clear(); }
    void press(int id) { emit pressed(id); }
    // The desktop turned out to have no global hot keys.
    void refuse() { emit unavailable(); }
};

// Pictures made only when the test answers: each request waits in `asked` until `answer` pops it.
class ScriptedFramePreview : public FramePreview {
public:
    QStringList opened;     // each file opened, in order
    int closes = 0;
    QList<qint64> asked;    // requests not yet answered, oldest first
    QList<qint64> requests; // every request
    void open(const QString& file) override { opened << file; }
    void request(qint64 ms) override
    {
        asked << ms;
        requests << ms;
    }
    void close() override
    {
        ++closes;
        asked.clear();
    }
    // Answers the oldest request with a picture of one colour (none: no picture there).
    void answer(const QColor& colour = Qt::red)
    {
        QImage picture;
        if (colour.isValid()) {
            picture = QImage(16, 9, QImage::Format_RGB32);
            picture.fill(colour);
        }
        emit ready(asked.takeFirst(), picture);
    }
};

// The scripted outside world in a temporary folder: what a player, with or without windows, runs on.
struct ScriptedWorld {
    // The services over the scripted ones; the data in `dataFolder`, or in the temporary folder.
    Services services(const QString& dataFolder = {});
    // A file in the temporary folder, created with the given bytes.
    QString makeFile(const QString& name, const QByteArray& bytes = "media");

    QTemporaryDir folder;
    ScriptedMediaPlayer player;
    ScriptedDialogs dialogs;
    ScriptedShell shell;
    ScriptedClock clock;
    ScriptedPointer pointer;
    MemoryMailbox mailbox;
    ScriptedHotKeys hotKeys;
    ScriptedScreen screen;
    ScriptedFramePreview preview;
};

// A fresh player on scripted services, its data in a temporary folder.
// Shown, with both timers stopped: the test runs the ticks itself.
struct TestPlayer : ScriptedWorld {
    // With a data folder, the player keeps its files there (to start a second run on them).
    // With a bus connection, the player is on that bus and asks its screensaver service.
    explicit TestPlayer(const QStringList& arguments = {}, const QString& dataFolder = {},
                        const std::optional<QDBusConnection>& bus = {});
    ~TestPlayer();
    // Runs the playback tick n times.
    void ticks(int n);

    std::optional<MessageBus> bus;
    std::optional<BusScreenSaver> screenSaver;
    std::unique_ptr<Moravelle> app;
    PlayerState& state() { return app->state; }
};
