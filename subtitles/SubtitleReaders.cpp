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

QStringList subParts(QString line)
{
    ReplaceAll("{", "\n", line);
    ReplaceAll("}", "\n", line);
    ReplaceAll("|", nb, line);
    return line.split('\n');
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
    static const QRegularExpression tags("<\\s*/?\\s*(b|u|s|font)(\\s[^>]*)?>", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression entities("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z]{2,4});");
    // Most lines hold none of it: they are taken as they are.
    if (std::none_of(line.begin(), line.end(), [](QChar c) { return c == '{' || c == '<' || c == '&' || c == FieldSeparator; }))
        return line;
    QString text = line;
    text.remove(overrides);
    text.remove(tags);
    text.replace(FieldSeparator, ' ');
    QString decoded;
    qsizetype done = 0;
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
            const QString line = CleanCueLine(lines[j]);
            if (!isBlank(line)) text += line + nb;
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
    QStringList filled;
    for (const QString& line : lines)
        if (!isBlank(line)) filled << line;
    if (filled.isEmpty()) throw SubtitleError("the file has no frame rate line");
    // The rate as written, with a decimal point or a decimal comma.
    bool isNumber = false;
    const double rate = subParts(filled[0]).value(4).trimmed().replace(',', '.').toDouble(&isNumber);
    if (!isNumber || !(rate >= LowestFrameRate && rate <= HighestFrameRate))
        throw SubtitleError("the frame rate is not a number");
    auto hundredths = [&](const QString& frame, qsizetype line) {
        const double value = std::nearbyint(TextToInt(frame) * (1.0 / rate) * 100);   // ties to even
        if (!(std::fabs(value) < 1e15)) throw SubtitleError(QString("line %1 is out of range").arg(line).toStdString());
        return qint64(value);
    };
    qint64 lastEnd = 0;
    for (qsizetype i = 1; i < filled.size(); ++i) {
        const QStringList parts = subParts(filled[i]);
        if (parts.size() < 5) throw SubtitleError(QString("line %1 is not a cue").arg(i + 1).toStdString());
        const qint64 start = hundredths(parts[1], i + 1);
        lastEnd = hundredths(parts[3], i + 1);
        addEntry(entries, start, lastEnd, parts[4] + nb + nb);
        keepCreditClearOf(entries, start);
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

SubtitleText ReadSubtitleText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return DecodeSubtitleText(file.readAll());
}

QStringList ReadSubtitleLines(const QString& path) { return ReadSubtitleText(path).lines; }

bool WriteSubtitleBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
