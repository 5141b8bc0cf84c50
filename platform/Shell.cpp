/*
 * Carries out the Shell interface on the desktop with Qt's process, file-information and
 * desktop-services calls, turning their yes/no outcomes into the shell result codes so that
 * callers test every method against 32 in the same way. showInFolder asks the session bus's
 * file-manager interface first and opens the bare folder only when that fails. runProgram reports
 * back asynchronously: the process object lives until one of its signals reports the end, then
 * deletes itself.
 */
#include "platform/Shell.h"
#include "platform/DesktopWindows.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

int DesktopShell::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    // A detached start tells only whether the program launched, so every failure is reported as
    // AccessDenied.
    return QProcess::startDetached(program, arguments, workingFolder) ? ShellResult::Success
                                                                      : ShellResult::AccessDenied;
}

int DesktopShell::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url) ? ShellResult::Success : ShellResult::NoAssociation;
}

bool DesktopShell::fileExists(const QString& path) { return QFileInfo::exists(path); }

bool DesktopShell::isFolder(const QString& path) { return QFileInfo(path).isDir(); }

bool DesktopShell::isExecutable(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

QString DesktopShell::findProgram(const QString& name) { return QStandardPaths::findExecutable(name); }

int DesktopShell::showInFolder(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    // Checked before the bus is asked, so a missing folder gives PathNotFound rather than
    // NoAssociation.
    if (!QFileInfo(folder).isDir()) return ShellResult::PathNotFound;
    // The file managers' common interface selects the file; without one the folder opens.
    QDBusInterface manager("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                           "org.freedesktop.FileManager1", QDBusConnection::sessionBus());
    // ShowItems takes a list of file URIs and a second string, left empty here; any reply that is
    // not an error counts as success.
    if (manager.isValid() && manager.call("ShowItems", QStringList{QUrl::fromLocalFile(file).toString()}, QString())
                                     .type() != QDBusMessage::ErrorMessage)
        return ShellResult::Success;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder)) ? ShellResult::Success : ShellResult::NoAssociation;
}

QStringList DesktopShell::windowTitles() { return desktopWindowTitles(); }

void DesktopShell::runProgram(const QString& program, const QStringList& arguments, const Finished& finished)
{
    // Made without a parent: whichever handler reports the end schedules its deletion, so a failed
    // start, which emits no finished, must delete it too.
    auto process = new QProcess;
    QObject::connect(process, &QProcess::finished, process, [process, finished](int exitCode, QProcess::ExitStatus status) {
        // A crash is not a normal exit and is reported as -1, like a failed start; the error
        // output is read once the process has ended.
        finished(status == QProcess::NormalExit ? exitCode : -1, QString::fromLocal8Bit(process->readAllStandardError()).trimmed());
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, finished](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;   // the others end in finished
        finished(-1, process->errorString());
        process->deleteLater();
    });
    process->start(program, arguments);
}
