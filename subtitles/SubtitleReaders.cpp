#include "subtitles/SubtitleReaders.h"

#include "app/stuff/Utilities.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>
#include <iconv.h>
#include <uchardet/uchardet.h>

namespace {

const QString nb = FieldSeparator;
const QString SrtCredit = "Subtitles by Moravelle" + nb + nb;
const QString SubCredit = "Moravelle reads MicroDVD subtitles" + nb + nb;

// Hours, minutes, seconds and hundredths from the two-digit pairs at these 1-based columns.
qint64 hundredthsAt(const QString& line, int first)
{
    auto pair = [&](int column) { return qint64(TextToInt(line.mid(column - 1, 2))); };
    return pair(first) * 360000 + pair(first + 3) * 6000 + pair(first + 6) * 100 + pair(first + 9);
}

void addEntry(QStringList& entries, qint64 start, qint64 end, const QString& text)
{
    entries << IntToText(start) << IntToText(end) << text;
}

void addClosing(QStringList& entries, qint64 lastEnd, const QString& notice)
{
    addEntry(entries, lastEnd + 500, lastEnd + 1000, notice + nb + nb);
    addEntry(entries, lastEnd + 2100, lastEnd + 3000, QString());
}

QStringList subParts(QString line)
{
    ReplaceAll("{", "\n", line);
    ReplaceAll("}", "\n", line);
    ReplaceAll("|", nb, line);
    return line.split('\n');
}

QString convert(const QByteArray& bytes, const char* encoding)
{
    iconv_t converter = iconv_open("UTF-16LE", encoding);
    if (converter == iconv_t(-1)) return {};
    QByteArray in = bytes, out(bytes.size() * 4 + 16, '\0');
    char* from = in.data();
    char* to = out.data();
    size_t fromLeft = size_t(in.size()), toLeft = size_t(out.size());
    const size_t done = iconv(converter, &from, &fromLeft, &to, &toLeft);
    iconv_close(converter);
    if (done == size_t(-1)) return {};
    return QString(reinterpret_cast<const QChar*>(out.constData()), qsizetype((out.size() - qsizetype(toLeft)) / 2));
}

} // namespace

QStringList ParseSrt(const QStringList& lines)
{
    QStringList entries;
    addEntry(entries, 0, 300, SrtCredit);
    qint64 lastEnd = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (FindText("-->", lines[i], 1) == 0) continue;
        const qint64 start = hundredthsAt(lines[i], 1);
        lastEnd = hundredthsAt(lines[i], 18);
        QString text;
        for (qsizetype j = i; !lines[j].isEmpty() && j != lines.size() - 1;) {
            ++j;
            text += lines[j] + nb;
        }
        addEntry(entries, start, lastEnd, text);
    }
    addClosing(entries, lastEnd, "End of subtitles.. Time for a coffee..");
    return entries;
}

void ParseSub(const QStringList& lines, QStringList& entries)
{
    entries.clear();
    addEntry(entries, 0, 300, SubCredit);
    if (lines.isEmpty()) throw SubtitleError("the file has no frame rate line");
    const QStringList first = subParts(lines[0]);
    bool isNumber = false;
    const double rate = first.value(4).trimmed().toDouble(&isNumber);
    if (!isNumber || rate == 0 || !std::isfinite(rate)) throw SubtitleError("the frame rate is not a number");
    qint64 lastEnd = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList parts = subParts(lines[i]);
        if (parts.size() < 5) throw SubtitleError(QString("line %1 is not a cue").arg(i + 1).toStdString());
        auto hundredths = [&](const QString& frame) {
            return qint64(std::nearbyint(TextToInt(frame) * (1.0 / rate) * 100));   // ties to even
        };
        lastEnd = hundredths(parts[3]);
        addEntry(entries, hundredths(parts[1]), lastEnd, parts[4] + nb + nb);
    }
    addClosing(entries, lastEnd, "End of subtitles.. Time for a cup of Tea..");
}

QString SubtitleNameFor(const QString& mediaFile, const QString& extension)
{
    const QString name = NameOfPath(mediaFile);
    const qsizetype dot = name.lastIndexOf('.');
    const QString stem = dot < 0 ? mediaFile : mediaFile.left(mediaFile.size() - (name.size() - dot));
    return stem + extension;
}

QStringList ReadSubtitleLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    const bool marked = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    if (!marked) {
        const QString asUtf8 = utf8.decode(bytes);
        if (!utf8.hasError()) return splitLines(asUtf8);
        uchardet_t detector = uchardet_new();
        QString detected;
        if (uchardet_handle_data(detector, bytes.constData(), size_t(bytes.size())) == 0) {
            uchardet_data_end(detector);
            const char* charset = uchardet_get_charset(detector);
            if (charset && *charset) detected = convert(bytes, charset);
        }
        uchardet_delete(detector);
        if (!detected.isEmpty()) return splitLines(detected);
    }
    return splitLines(decodeText(bytes));   // a mark, or Windows-1252 when nothing else fits
}
