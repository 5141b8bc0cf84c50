/*
 * Carries out a file-type request: it reads the program path and extensions, maps the extensions
 * to MIME types, installs a desktop entry when none is found, and makes it the xdg-mime default.
 * Each failure stops at its step with a message in `error` and an Exit code.
 */
#include "desktop/filetypes/FileTypes.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace {

// main passes these numbers through as the helper's exit status.
enum Exit { Done = 0, BadRequest = 1, NoDefaultTool = 2, EntryNotWritten = 3, SomeUnknown = 4 };

// An argument of an Exec line: quoted when it holds a reserved character, then escaped
// for the entry's string value.
QString execArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString quoted = argument;
    if (std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); })) {
        quoted.clear();
        for (const QChar c : argument) {
            if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
            quoted += c;
        }
        quoted = '"' + quoted + '"';
    }
    quoted.replace('\\', "\\\\");
    quoted.replace('%', "%%");
    return quoted;
}

QString run(const QString& program, const QStringList& arguments, int& exitCode)
{
    QProcess process;
    process.start(program, arguments);
    // The process gets 120 seconds. A timeout or crash sets exitCode to -1 and returns QProcess's
    // error text; otherwise the trimmed error output is returned.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        exitCode = -1;
        return process.errorString();
    }
    exitCode = process.exitCode();
    return QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
}

} // namespace

QStringList MimeTypesOf(const QStringList& extensions, QStringList& unknown)
{
    const QMimeDatabase database;
    QStringList types;
    for (const QString& extension : extensions) {
        // The lookup goes by file name, so one extension can give several types. All are kept,
        // each once, in first-seen order.
        const QList<QMimeType> found = database.mimeTypesForFileName("file." + extension);
        if (found.isEmpty()) unknown << extension;
        for (const QMimeType& type : found)
            if (!types.contains(type.name())) types << type.name();
    }
    return types;
}

QString DesktopEntry(const QString& program, const QStringList& mimeTypes)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Moravelle\n"
                          "GenericName=Media Player\n"
                          "Comment=Play video and audio files\n"
                          "Icon=multimedia-video-player\n"
                          "Exec=") + execArgument(program) + " %f\n"
           "Terminal=false\n"
           "Categories=AudioVideo;Player;Video;Audio;\n"
           "MimeType=" + mimeTypes.join(';') + ";\n";
}

int AssociateFileTypes(const QString& requestFile, QString& error)
{
    QFile file(requestFile);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "Could not read the request " + requestFile + ": " + file.errorString();
        return BadRequest;
    }
    // Trimming and dropping blank lines keeps stray carriage returns and empty lines from counting
    // as extensions. The first line left is the program and the rest are extensions.
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (QString& line : lines) line = line.trimmed();
    lines.removeAll(QString());
    if (lines.size() < 2) {
        error = "The request " + requestFile + " names no file types.";
        return BadRequest;
    }
    const QString program = lines.takeFirst();
    QStringList unknown;
    const QStringList types = MimeTypesOf(lines, unknown);
    // When types is empty every extension was unknown, so this message always names at least one.
    const QString unknownText = "No file type is known for ." + unknown.join(", .") + ".";
    if (types.isEmpty()) {
        error = unknownText;
        return BadRequest;
    }

    // An entry found anywhere on the applications search path is left as it is. QSaveFile writes
    // the new one whole or not at all.
    if (QStandardPaths::locate(QStandardPaths::ApplicationsLocation, DesktopEntryName).isEmpty()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        QSaveFile entry(folder + "/" + DesktopEntryName);
        if (!QDir().mkpath(folder) || !entry.open(QIODevice::WriteOnly) ||
            entry.write(DesktopEntry(program, types).toUtf8()) < 0 || !entry.commit()) {
            error = "Could not write the desktop entry in " + folder + ": " + entry.errorString();
            return EntryNotWritten;
        }
        // Menus and "Open With" lists read the database; without the tool they rescan later.
        const QString indexer = QStandardPaths::findExecutable("update-desktop-database");
        int ignored = 0;
        // The indexer's result is ignored; its absence or failure does not stop the association.
        if (!indexer.isEmpty()) run(indexer, {folder}, ignored);
    }

    const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
    if (xdgMime.isEmpty()) {
        error = "Could not set the file associations: xdg-mime is not installed (package xdg-utils).";
        return NoDefaultTool;
    }
    int exitCode = 0;
    const QString said = run(xdgMime, QStringList{"default", DesktopEntryName} + types, exitCode);
    if (exitCode != 0) {
        error = "Could not set the file associations: xdg-mime failed" + (said.isEmpty() ? QString(".") : ": " + said);
        return NoDefaultTool;
    }
    // The request file is removed only once xdg-mime succeeds, so any earlier failure leaves it in
    // place.
    QFile::remove(requestFile);   // carried out
    // Partial success: the known types are set, but the unknown extensions are reported with their
    // own exit code.
    if (!unknown.isEmpty()) {
        error = unknownText + " The others now open with Moravelle.";
        return SomeUnknown;
    }
    return Done;
}
