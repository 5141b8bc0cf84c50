// SRT files: the entries keep their form, and the cues written out as a clean
// SRT file are read back as the same cues.
#include "FuzzSupport.h"
#include "platform/Utilities.h"
#include "subtitles/SubtitleReaders.h"

namespace {

const QString nb = FieldSeparator;

QString timeText(qint64 t)
{
    return QString("%1:%2:%3,%40")
        .arg(t / 360000)
        .arg(t / 6000 % 60, 2, 10, QChar('0'))
        .arg(t / 100 % 60, 2, 10, QChar('0'))
        .arg(t % 100, 2, 10, QChar('0'));
}

// Characters the reader would take for markup ("\N" too) are written as entities.
QString escaped(QString line)
{
    return line.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('{', "&#123;").replace('\\', "&#92;");
}

QStringList screenLines(const QString& text) { return text.split(nb, Qt::SkipEmptyParts); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startApplication(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList entries = ParseSrt(DecodeSubtitleText(bytesOf(data, size)).lines);
    const QString form = entries.join('|');
    FUZZ_CHECK(entries.size() >= 9 && entries.size() % 3 == 0, form);
    // The credit from 0 to 3 s ends before a cue of the file that starts sooner, or never shows (-1).
    const qint64 creditEnd = entries[1].toLongLong();
    FUZZ_CHECK(entries[0] == "0" && (creditEnd == 300 || creditEnd == -1 || (creditEnd >= 100 && creditEnd < 300)), form);
    for (qsizetype cue = 3; creditEnd >= 0 && cue + 2 < entries.size() - 6; cue += 3)
        FUZZ_CHECK(entries[cue].toLongLong() > creditEnd, form);
    const qsizetype closing = entries.size() - 6;
    const qint64 lastEnd = closing > 3 ? entries[closing - 2].toLongLong() : 0;
    FUZZ_CHECK(entries[closing].toLongLong() == lastEnd + 500 && entries[closing + 4].toLongLong() == lastEnd + 3000, form);
    FUZZ_CHECK(entries.last().isEmpty(), form);

    QStringList file;
    for (qsizetype i = 3; i < closing; i += 3) {
        bool startRead = false, endRead = false;
        const qint64 start = entries[i].toLongLong(&startRead), end = entries[i + 1].toLongLong(&endRead);
        FUZZ_CHECK(startRead && endRead && start >= 0 && end > start, entries.mid(i, 3).join('|'));
        file << IntToText(i / 3) << timeText(start) + " --> " + timeText(end);
        for (const QString& line : screenLines(entries[i + 2])) {
            FUZZ_CHECK(!line.trimmed().isEmpty() && !line.contains("<b>", Qt::CaseInsensitive), entries[i + 2]);
            file << escaped(line);
        }
        file << QString();
    }
    const QStringList again = ParseSrt(file);
    FUZZ_CHECK(again.size() == entries.size(), file.join('\n') + "\n gave \n" + again.join('|') + "\n from \n" + form);
    for (qsizetype i = 0; i < entries.size(); i += 3)
        FUZZ_CHECK(again[i] == entries[i] && again[i + 1] == entries[i + 1] &&
                       screenLines(again[i + 2]) == screenLines(entries[i + 2]),
                   entries.mid(i, 3).join('|') + "\n written and read as \n" + again.mid(i, 3).join('|'));
    return 0;
}
