#pragma once
// The extension lists the player opens ("|.avi|.mp4|": each extension with its dot and
// followed by "|") and the request that makes the desktop open them with the player.

#include <QPoint>
#include <QString>
#include <QStringList>

inline constexpr int MaxExtensionBoxes = 51;

struct ExtensionBox {
    QString extension;   // with its dot, as the box's caption
    QPoint at;           // in the scroll area
    bool checked = false;
};

struct ExtensionLayout {
    QList<ExtensionBox> boxes;   // video first, at most MaxExtensionBoxes
    int audioHeadingTop = -1;    // -1: the heading stays where it is
};

// The boxes in two columns, the audio ones under their heading from ".mp3" on; a box is
// checked when the selection is "all" or holds its extension.
ExtensionLayout LayOutExtensionBoxes(const QString& video, const QString& audio, const QString& selection);

// Adds what the user typed to the list (dots and stars dropped); empty text when it was
// added or nothing was left to add, otherwise the refusal to show.
QString AddExtension(QString& list, QString typed, const QString& userName);
// Removes the extensions from both lists; an emptied list goes back to ".avi" or ".mp3".
void DeleteExtensions(QString& video, QString& audio, const QStringList& extensions);

// The request for the file-type helper: the program, then one extension a line without
// its dot. `selection` becomes the chosen extensions as "|.avi||.mkv|".
QStringList AssociationRequest(const QString& program, const QStringList& chosen, QString& selection);
