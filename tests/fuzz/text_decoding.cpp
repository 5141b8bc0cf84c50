// Any bytes read as a data file or a subtitle file: what is written back reads the same.
#include "FuzzSupport.h"
#include "platform/TextFile.h"
#include "subtitles/SubtitleEncoding.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startApplication(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const QStringList lines = splitLines(decodeText(bytes));
    const QString path = scratchFolder() + "lump";
    FUZZ_CHECK(writeTextLines(path, lines), path);
    const QStringList again = readTextLines(path);
    FUZZ_CHECK(again == lines, lines.join('|') + "\n read back as \n" + again.join('|'));

    const SubtitleText subtitles = DecodeSubtitleText(bytes);
    const SubtitleText written = DecodeSubtitleText(fileBytesOf(subtitles.lines));
    FUZZ_CHECK(written.confident, written.encoding);
    FUZZ_CHECK(written.lines == subtitles.lines, subtitles.lines.join('|') + "\n read back as \n" + written.lines.join('|'));
    // Text that is UTF-8 already reads the same both ways.
    if (isValidUtf8(bytes) && !hasByteOrderMark(bytes)) FUZZ_CHECK(subtitles.lines == lines, subtitles.encoding);
    return 0;
}
