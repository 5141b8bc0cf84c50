#include "subtitles/SubtitleReaders.h"

#include "platform/Utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cmath>

namespace {

const QString nb = FieldSeparator;
const QString SrtCredit = "Subtitles by Moravelle" + nb + nb;
const QString SubCredit = "Moravelle reads MicroDVD subtitles" + nb + nb;

// Frame rates outside these are not frame rates (and would put cues beyond any film).
constexpr double LowestFrameRate = 1, HighestFrameRate = 1000;
// Nine digits of hours keep every sum far inside 64 bits; minutes and seconds have two.
constexpr int MostHourDigits = 9, MostMinuteDigits = 2, MostFractionDigits = 9, MostIndexDigits = 12;
// The latest time a timing line can say in hours, minutes and seconds of at most those digits.
constexpr qint64 LatestSrtTime = 999999999LL * 360000 + 359999;

void addEntry(QStringList& entries, qint64 start, qint64 end, const QString& text)
{
    entries << IntToText(start) << IntToText(end) << text;
}

// The credit shows in the first seconds until the file's first cue, and not at all with less than a second
// before it: never over the film's own words.
constexpr qint64 CreditEnd = 300, ShortestCredit = 100;

void keepCreditClearOf(QStringList& entries, qint64 cueStart)
{
    if (cueStart > CreditEnd) return;
    const qint64 end = cueStart - 1 < ShortestCredit ? -1 : cueStart - 1;
    if (end < TextToInt(entries[1])) entries[1] = IntToText(end);
}

void addClosing(QStringList& entries, qint64 lastEnd, const QString& notice)
{
    addEntry(entries, lastEnd + 500, lastEnd + 1000, notice + nb + nb);
    addEntry(entries, lastEnd + 2100, lastEnd + 3000, QString());
}

bool digitsOnly(QStringView text, int most)
{
    return !text.isEmpty() && text.size() <= most &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

qint64 digitsValue(QStringView digits)
{
    qint64 value = 0;
    for (QChar c : digits) value = value * 10 + (c.unicode() - '0');
    return value;
}

// "h:mm:ss,mmm", "mm:ss,mmm", with "." for "," and the milliseconds short or missing.
bool parseTime(QStringView text, qint64& hundredths)
{
    text = text.trimmed();
    QStringView fields[3];
    int count = 0;
    for (qsizetype i = 0, start = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ':') continue;
        if (count == 3) return false;
        fields[count++] = text.sliced(start, i - start);
        start = i + 1;
    }
    if (count < 2) return false;
    QStringView seconds = fields[count - 1], fraction;
    qsizetype mark = 0;
    while (mark < seconds.size() && seconds[mark] != ',' && seconds[mark] != '.') ++mark;
    if (mark < seconds.size()) {
        fraction = seconds.sliced(mark + 1);
        seconds = seconds.first(mark);
        if (!digitsOnly(fraction, MostFractionDigits)) return false;
    }
    const QStringView hours = count == 3 ? fields[0] : QStringView(u"0"), minutes = fields[count - 2];
    if (!digitsOnly(hours, MostHourDigits) || !digitsOnly(minutes, MostMinuteDigits) || !digitsOnly(seconds, MostMinuteDigits))
        return false;
    // The fraction is of a second: ",5" is half a second; hundredths take its first two digits.
    const qint64 fractionHundredths = digitsValue(fraction.first(qMin<qsizetype>(2, fraction.size()))) * (fraction.size() == 1 ? 10 : 1);
    hundredths = digitsValue(hours) * 360000 + digitsValue(minutes) * 6000 + digitsValue(seconds) * 100 + fractionHundredths;
    return hundredths <= LatestSrtTime;
}

bool isBlank(QStringView line) { return line.trimmed().isEmpty(); }

bool isTiming(const QString& line)
{
    qint64 start, end;
    return ParseSrtTiming(line, start, end);
}

// An index line followed by a timing line, or a timing line: the next cue starts here.
bool startsCue(const QStringList& lines, qsizetype k)
{
    if (isTiming(lines[k])) return true;
    return digitsOnly(QStringView(lines[k]).trimmed(), MostIndexDigits) && k + 1 < lines.size() && isTiming(lines[k + 1]);
}

// "{start}{end}text": the two frame numbers as written and the text after them; false for any other line.
bool subCue(const QString& line, QString& start, QString& end, QString& text)
{
    static const QRegularExpression cue("^\\s*\\{\\s*([+-]?[0-9]+)\\s*\\}\\s*\\{\\s*([+-]?[0-9]*)\\s*\\}(.*)$");
    const QRegularExpressionMatch match = cue.match(line);
    if (!match.hasMatch()) return false;
    start = match.captured(1);
    end = match.captured(2);
    text = match.captured(3);
    return true;
}

// One screen line of a MicroDVD cue without its style codes ("{y:i}", "{c:$0000FF}"), each taken out as
// it closes, so that "{y:{c:x}i}" loses both in one pass; "y" with "i" styles the line, "Y" the cue.
QString withoutStyleCodes(QStringView part, bool& italic, bool& allItalic)
{
    QString out;
    out.reserve(part.size());
    QList<qsizetype> opens;   // the places of the "{" in `out` that no "}" follows
    for (const QChar c : part) {
        if (c == '}' && !opens.isEmpty()) {
            const qsizetype open = opens.last();
            const QChar letter = open + 2 < out.size() ? out[open + 1] : QChar();
            const bool code = letter.unicode() < 0x80 && letter.isLetter() && out[open + 2] == ':';
            if (code) {
                if ((letter == 'y' || letter == 'Y') && QStringView(out).sliced(open + 3).contains(u'i', Qt::CaseInsensitive))
                    (letter == 'Y' ? allItalic : italic) = true;
                out.truncate(open);
                opens.removeLast();
                continue;
            }
        }
        if (c == '}') opens.clear();
        if (c == '{') opens.append(out.size());
        out += c;
    }
    return out;
}

// A MicroDVD cue's text: "|" parts screen lines, the style codes are not text, and italics are kept as <i>.
QString subCueText(const QString& text)
{
    const QStringList parts = text.split('|');
    QList<bool> italic(parts.size(), false);
    QStringList shown;
    bool allItalic = false;
    for (qsizetype k = 0; k < parts.size(); ++k) shown << withoutStyleCodes(parts[k], italic[k], allItalic);
    QString cue;
    for (qsizetype k = 0; k < shown.size(); ++k) {
        if (isBlank(shown[k])) continue;
        cue += (allItalic || italic[k]) ? "<i>" + shown[k] + "</i>" + nb : shown[k] + nb;
    }
    return cue + nb;
}

QString entityText(const QString& entity)
{
    static const QHash<QString, QString> named = {{"amp", "&"}, {"lt", "<"},   {"gt", ">"},
                                                  {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    if (!entity.startsWith('#')) return named.value(entity.toLower());
    bool ok = false;
    const uint code = entity.at(1).toLower() == 'x' ? entity.mid(2).toUInt(&ok, 16) : entity.mid(1).toUInt(&ok, 10);
    if (!ok || code < 0x20 || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000) || (code >= 0x7F && code < 0xA0))
        return {};
    if (code == 0xA0) return " ";   // U+00A0 ends a screen line here
    const char32_t c = code;
    return QString::fromUcs4(&c, 1);
}

} // namespace

bool ParseSrtTiming(const QString& line, qint64& start, qint64& end)
{
    const qsizetype arrow = line.indexOf("-->");
    if (arrow < 0) return false;
    // Anything after the end time (SubRip's position marks) is not part of it.
    const QStringView after = QStringView(line).sliced(arrow + 3).trimmed();
    qsizetype space = 0;
    while (space < after.size() && !after[space].isSpace()) ++space;
    return parseTime(QStringView(line).first(arrow), start) && parseTime(after.first(space), end);
}

QString CleanCueLine(const QString& line)
{
    static const QRegularExpression overrides("\\{\\\\[^}]*\\}");
    // A tag is "<", maybe "/", a letter, then up to ">": "a < b", "<3" and "<-" stay text.
    static const QRegularExpression tags("<(/?)([a-zA-Z][a-zA-Z0-9]*)([^<>]*)>");
    static const QRegularExpression entities("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z]{2,4});");
    // Most lines hold none of it: they are taken as they are.
    if (std::none_of(line.begin(), line.end(),
                     [](QChar c) { return c == '{' || c == '<' || c == '&' || c == '\\' || c == FieldSeparator; }))
        return line;
    QString text = line;
    text.remove(overrides);
    text.replace(FieldSeparator, ' ');
    // The hard line break and the hard space of the converters; U+00A0 is the line end here, so the space is plain.
    text.replace("\\N", nb);
    text.replace("\\h", " ");
    QString kept;
    qsizetype done = 0;
    for (auto it = tags.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        kept += QStringView(text).sliced(done, match.capturedStart() - done);
        const QString name = match.captured(2);
        if (name.compare("i", Qt::CaseInsensitive) == 0 && !match.captured(3).endsWith('/'))
            kept += '<' + match.captured(1) + name + '>';   // italics stay, without what else the tag says
        else if (name.compare("br", Qt::CaseInsensitive) == 0)
            kept += nb;
        done = match.capturedEnd();
    }
    if (done > 0) {
        kept += QStringView(text).sliced(done);
        text = kept;
    }
    QString decoded;
    done = 0;
    for (auto it = entities.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString character = entityText(match.captured(1));
        if (character.isEmpty()) continue;   // not one we know: left as written
        decoded += QStringView(text).sliced(done, match.capturedStart() - done);
        decoded += character;
        done = match.capturedEnd();
    }
    if (done == 0) return text;
    decoded += QStringView(text).sliced(done);
    return decoded;
}

QStringList ParseSrt(const QStringList& lines)
{
    QStringList entries;
    addEntry(entries, 0, CreditEnd, SrtCredit);
    qint64 lastEnd = 0;
    for (qsizetype i = 0; i < lines.size();) {
        qint64 start, end;
        if (!ParseSrtTiming(lines[i], start, end)) {
            ++i;
            continue;
        }
        QString text;
        bool hasText = false, endedBeforeEnd = false;
        qsizetype j = i + 1;
        for (; j < lines.size(); ++j) {
            if (isBlank(lines[j])) {
                qsizetype next = j;
                while (next < lines.size() && isBlank(lines[next])) ++next;
                // A blank line inside the text ends the cue only before the next cue or the end.
                if (!hasText || next == lines.size() || startsCue(lines, next)) {
                    endedBeforeEnd = true;
                    break;
                }
                j = next - 1;
                continue;
            }
            if (startsCue(lines, j)) {   // no blank line before the next cue
                endedBeforeEnd = true;
                break;
            }
            hasText = true;
            for (const QString& screenLine : CleanCueLine(lines[j]).split(nb))
                if (!isBlank(screenLine)) text += screenLine + nb;
        }
        // A cue closed by a blank line (or the next cue) has the closing U+00A0; one at the end of the file not.
        if (endedBeforeEnd) text += nb;
        if (end > start) {
            addEntry(entries, start, end, text);
            keepCreditClearOf(entries, start);
            lastEnd = end;
        }
        i = j;
    }
    addClosing(entries, lastEnd, "End of subtitles.. Time for a coffee..");
    return entries;
}

void ParseSub(const QStringList& lines, QStringList& entries)
{
    entries.clear();
    addEntry(entries, 0, CreditEnd, SubCredit);
    qsizetype first = 0;
    while (first < lines.size() && isBlank(lines[first])) ++first;
    QString start, end, text;
    if (first == lines.size() || !subCue(lines[first], start, end, text)) throw SubtitleError("the file has no frame rate line");
    // The rate as written, with a decimal point or a decimal comma.
    bool isNumber = false;
    const double rate = text.trimmed().replace(',', '.').toDouble(&isNumber);
    if (!isNumber || !(rate >= LowestFrameRate && rate <= HighestFrameRate))
        throw SubtitleError("the frame rate is not a number");
    // Frames are 32-bit numbers and the rate at least 1: every time is far inside 64 bits (ties round to even).
    auto hundredths = [&](const QString& frame) { return qint64(std::nearbyint(TextToInt(frame) * (1.0 / rate) * 100)); };
    qint64 lastEnd = 0;
    for (qsizetype i = first + 1; i < lines.size(); ++i) {
        // A line that is no cue (a stray word, a damaged line) is passed over: the cues around it stay.
        if (!subCue(lines[i], start, end, text)) continue;
        const qint64 from = hundredths(start);
        lastEnd = hundredths(end);
        addEntry(entries, from, lastEnd, subCueText(text));
        keepCreditClearOf(entries, from);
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

QString SubtitleFileBeside(const QString& mediaFile, const QString& extension)
{
    return SubtitleFilesBeside(mediaFile, {extension}).value(extension);
}

QHash<QString, QString> SubtitleFilesBeside(const QString& mediaFile, const QStringList& extensions)
{
    QHash<QString, QString> found;
    QStringList missing;
    for (const QString& extension : extensions) {
        const QString exact = SubtitleNameFor(mediaFile, extension);
        if (QFileInfo(exact).isFile()) found.insert(extension, exact);
        else missing << extension;
    }
    if (missing.isEmpty()) return found;
    const QString folder = FolderOfPath(SubtitleNameFor(mediaFile, QString()));
    const QStringList names = QDir(folder.isEmpty() ? "." : folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& extension : missing) {
        const QString name = NameOfPath(SubtitleNameFor(mediaFile, extension));
        for (const QString& candidate : names)
            if (candidate.compare(name, Qt::CaseInsensitive) == 0) {
                found.insert(extension, folder + candidate);
                break;
            }
    }
    return found;
}

namespace {

// The bytes up to the last line end before `limit`, by whole characters of the form the mark names.
void cutAfterLastLine(QByteArray& bytes, qint64 limit)
{
    const bool utf32 = bytes.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)) || bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4));
    const bool utf16 = !utf32 && (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"));
    const qsizetype unit = utf32 ? 4 : utf16 ? 2 : 1;
    if (unit == 1) {
        bytes.truncate(qMax(bytes.lastIndexOf('\n', limit - 1), bytes.lastIndexOf('\r', limit - 1)) + 1);
        return;
    }
    const bool bigEndian = bytes.startsWith('\0') || bytes.startsWith("\xFE\xFF");
    for (qsizetype at = limit / unit * unit - unit; at >= 0; at -= unit) {
        const char low = bytes[bigEndian ? at + unit - 1 : at];
        bool alone = low == '\n' || low == '\r';
        for (qsizetype k = 1; alone && k < unit; ++k) alone = bytes[bigEndian ? at + unit - 1 - k : at + k] == '\0';
        if (alone) {
            bytes.truncate(at + unit);
            return;
        }
    }
    bytes.clear();
}

} // namespace

SubtitleText ReadSubtitleText(const QString& path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // A block at a time: only a file that is really larger costs the limit.
    QByteArray bytes;
    while (bytes.size() <= limit) {
        const QByteArray block = file.read(qMin<qint64>(1 << 20, limit + 1 - bytes.size()));
        if (block.isEmpty()) break;
        bytes += block;
    }
    const bool cut = bytes.size() > limit;
    if (cut) cutAfterLastLine(bytes, limit);
    SubtitleText text = DecodeSubtitleText(bytes);
    text.cut = cut;
    return text;
}

QStringList ReadSubtitleLines(const QString& path) { return ReadSubtitleText(path).lines; }

bool WriteSubtitleBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
