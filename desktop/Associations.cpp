/*
 * Turns the "|.avi|.mp4|" extension lists into checkbox positions, edits them, and builds the
 * file-type helper's request. Each function works on the lists as plain text and relies on every
 * entry being framed by "|", so that searching for "|.ext|" matches whole entries only.
 * AssociationRequest writes the selection that LayOutExtensionBoxes later reads to decide which
 * boxes are checked.
 */
#include "desktop/Associations.h"

#include "platform/Utilities.h"

ExtensionLayout LayOutExtensionBoxes(const QString& video, const QString& audio, const QString& selection)
{
    QString joined = video + audio;
    // Joined lists meet as "…|.mp4||.mp3|"; collapsing the doubled bar keeps an empty entry out of
    // the split.
    ReplaceAll("||", "|", joined);
    QStringList extensions = joined.split('|');
    // Drops the empty text before the leading bar; the one after the trailing bar goes next, when
    // present.
    extensions.removeFirst();
    if (!extensions.isEmpty() && extensions.last().isEmpty()) extensions.removeLast();

    ExtensionLayout layout;
    int top = 0;
    bool leftColumn = true;
    for (const QString& extension : extensions) {
        if (layout.boxes.size() == MaxExtensionBoxes) break;   // a list edited by hand can hold more
        // Audio begins at ".mp3": its heading goes 22 below the current row, and the box starts a
        // fresh left-column row one extra row down. E.g. after .avi and .mp4 at top 20, the
        // heading is at 42 and .mp3 at 60.
        if (extension == ".mp3") {
            layout.audioHeadingTop = top + 22;
            leftColumn = true;
            top += 20;
        }
        // Only a left-column box moves down 20; its right neighbour shares that top.
        if (leftColumn) top += 20;
        const bool checked = selection == "all" || FindText(extension, selection, 1) > 0;
        layout.boxes << ExtensionBox{extension, QPoint(leftColumn ? 10 : 60, top), checked};
        leftColumn = !leftColumn;
    }
    return layout;
}

QString AddExtension(QString& list, QString typed, const QString& userName)
{
    ReplaceAll(".", "", typed);
    ReplaceAll("*", "", typed);
    if (typed.isEmpty()) return {};
    for (const QChar c : typed)
        if (c == '|' || c == '/' || c.isSpace()) return "Sorry " + userName + ", " + typed + " is not a file extension.";
    // The duplicate test comes before the length rule, so an existing entry is always reported as
    // a duplicate.
    if (FindText("|." + typed + "|", list, 1) > 0) return "Format " + typed + " Already Exists..";
    if (typed.size() >= 6) return "Sorry " + userName + ", Length too long.";
    // Relies on the list already ending in "|": "|.avi|" with "*.mkv" typed gives "|.avi|.mkv|".
    list += "." + typed + "|";
    return {};
}

void DeleteExtensions(QString& video, QString& audio, const QStringList& extensions)
{
    for (const QString& extension : extensions) {   // whole entries only: ".av" leaves ".mkav" alone
        ReplaceAll("|" + extension + "|", "|", video);
        ReplaceAll("|" + extension + "|", "|", audio);
    }
    // An emptied list is left as a lone "|"; a default entry keeps it from being empty.
    if (video == "|") video = "|.avi|";
    if (audio == "|") audio = "|.mp3|";
}

QStringList AssociationRequest(const QString& program, const QStringList& chosen, QString& selection)
{
    selection.clear();
    QStringList request{program};
    for (QString extension : chosen) {
        ReplaceAll(".", "", extension);
        request << extension;
        selection += "|." + extension + "|";
    }
    return request;
}
