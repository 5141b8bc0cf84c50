// MicroDVD files: a file is read or raises the reader's own error, and what was
// read keeps the form of the entries; no number is converted out of its range.
#include "FuzzSupport.h"
#include "subtitles/SubtitleReaders.h"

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
    else FUZZ_CHECK(!entries.last().isEmpty(), "no closing entries after a fault: " + form);
    return 0;
}
