#include "platform/Shell.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

int DesktopShell::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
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

void DesktopShell::showInFolder(const QString& file)
{
    // The file managers' common interface selects the file; without one the folder opens.
    QDBusInterface manager("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                           "org.freedesktop.FileManager1", QDBusConnection::sessionBus());
    if (manager.isValid() && manager.call("ShowItems", QStringList{QUrl::fromLocalFile(file).toString()}, QString())
                                     .type() != QDBusMessage::ErrorMessage)
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}
