#pragma once
// The file-type helper: makes the desktop open the extensions the player asks for with
// the player. It reads the request file (the player's path, then one extension a line),
// installs the player's desktop entry when there is none and makes it the default
// application for the extensions' MIME types.

#include <QString>
#include <QStringList>

inline const QString DesktopEntryName = QStringLiteral("moravelle.desktop");

// The MIME types of the extensions (without their dots), each once, in order;
// `unknown` gets the extensions the shared MIME database does not know.
QStringList MimeTypesOf(const QStringList& extensions, QStringList& unknown);
// The desktop entry that starts the program with one file.
QString DesktopEntry(const QString& program, const QStringList& mimeTypes);
// Carries out the request; returns the exit code and puts what went wrong in `error`.
int AssociateFileTypes(const QString& requestFile, QString& error);
