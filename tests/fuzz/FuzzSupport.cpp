/*
 * Turns libFuzzer's raw bytes into a QByteArray, splits it into a bounded number of parts, and
 * builds the CRLF-terminated bytes of a list of lines. It also starts one Qt application per
 * process and keeps one temporary folder for the whole run. A broken property prints its detail
 * with non-printable characters escaped, then aborts so the input is kept.
 */
#include "FuzzSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QList<QByteArray> partsOf(const QByteArray& bytes, char separator, int most)
{
    QList<QByteArray> parts;
    qsizetype start = 0;
    // Stops one part short of `most` so that the final append takes the rest, separators included:
    // "a\0b\0c" with most 2 gives "a" and "b\0c".
    while (int(parts.size()) + 1 < most) {
        const qsizetype at = bytes.indexOf(separator, start);
        if (at < 0) break;
        parts << bytes.mid(start, at - start);
        start = at + 1;
    }
    parts << bytes.mid(start);
    return parts;
}

void startApplication(bool withWindows)
{
    // These are static because Qt keeps referring to argc and argv for as long as the application
    // lives; only the first call creates one.
    static int argc = 1;
    static char name[] = "moravelle-fuzz";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance()) return;
    if (withWindows) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    } else {
        new QCoreApplication(argc, argv);
    }
}

QString scratchFolder()
{
    static QTemporaryDir folder;   // removed when the run ends normally
    return folder.path() + "/";
}

QByteArray fileBytesOf(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    return bytes;
}

void propertyBroken(const char* property, const QString& detail)
{
    // Every character that is not printable ASCII is shown by its code, so that what differs can be seen.
    QString shown;
    for (QChar c : detail)
        shown += (c.unicode() >= 0x20 && c.unicode() < 0x7F) || c == '\n' ? QString(c) : QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
    std::fprintf(stderr, "\nPROPERTY BROKEN: %s\n%s\n", property, shown.toUtf8().constData());
    std::abort();
}
