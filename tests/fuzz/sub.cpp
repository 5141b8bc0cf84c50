// MicroDVD files: a file is read or raises the reader's own error, and what was
// read keeps the form of the entries; no number is converted out of its range,
// no style code is left in a cue's text, and a stray line costs only itself.
#include "FuzzSupport.h"
#include "platform/Utilities.h"
#include "subtitles/SubtitleReaders.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startApplication(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringList entries;
    bool read = true;
    try {
        ParseSub(DecodeSubtitleText(bytesOf(data, size)).lines, entries);
    } catch (const SubtitleError&) {
        read = false;
    }
    const QString form = entries.join('|');
    FUZZ_CHECK(entries.size() >= 3 && entries.size() % 3 == 0, form);
    for (qsizetype i = 0; i < entries.size(); i += 3) {
        bool startRead = false, endRead = false;
        entries[i].toLongLong(&startRead);
        entries[i + 1].toLongLong(&endRead);
        FUZZ_CHECK(startRead && endRead, entries.mid(i, 3).join('|'));
    }
    if (read) FUZZ_CHECK(entries.size() >= 9 && entries.last().isEmpty(), form);
    else FUZZ_CHECK(entries.size() == 3, "only the credit after a fault: " + form);
    static const QRegularExpression styleCode("\\{[a-zA-Z]:[^{}]*\\}");
    for (qsizetype i = 5; i + 6 < entries.size(); i += 3) {
        FUZZ_CHECK(entries[i].endsWith(FieldSeparator), entries[i]);
        for (const QString& screenLine : entries[i].split(FieldSeparator)) FUZZ_CHECK(!screenLine.contains(styleCode), entries[i]);
    }
    // The same file with a stray line after its first reads the same cues.
    if (read) {
        QStringList lines = DecodeSubtitleText(bytesOf(data, size)).lines, again;
        qsizetype first = 0;
        while (first < lines.size() && lines[first].trimmed().isEmpty()) ++first;
        lines.insert(first + 1, "a stray line");
        ParseSub(lines, again);
        FUZZ_CHECK(again == entries, again.join('|') + "\n against \n" + form);
    }
    return 0;
}
