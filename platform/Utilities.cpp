/*
 * Text, number, date and path helpers that count positions from one, plus the glue that runs files
 * through a Shell and reports failures through Dialogs. find is the search behind FindText and
 * FindTextExact, and replaceAll builds both replace functions on them. RunFile splits an {ARGS}
 * marker off its target, and shellOpen then chooses between opening an address, starting a program
 * found along PATH or given as an executable file, and opening a document. Any result of 32 or
 * below becomes a message from shellMessage.
 */
#include "platform/Utilities.h"

#include "platform/Dialogs.h"
#include "platform/Shell.h"

#include <QProcess>
#include <QUrl>
#include <limits>

namespace {

// Only a to z are folded, so the case-blind search ignores case for ASCII letters alone; every
// other character must match exactly.
char16_t foldAscii(char16_t c) { return c >= 'a' && c <= 'z' ? char16_t(c - 32) : c; }

int find(const QString& sub, const QString& text, int from, bool withoutCase)
{
    // Positions are one-based and 0 means not found; an empty pattern, or a start past the end,
    // finds nothing. Example: "lo" in "hello" from 1 tries i from 0, matches at i 3 and returns 1
    // + 3 = 4.
    if (text.size() < from || sub.isEmpty()) return 0;
    const qsizetype start = from < 1 ? 0 : from - 1;
    const qsizetype last = text.size() - sub.size();
    for (qsizetype i = start; i <= last; ++i) {
        qsizetype k = 0;
        for (; k < sub.size(); ++k) {
            const char16_t a = text[i + k].unicode(), b = sub[k].unicode();
            if (a != b && !(withoutCase && foldAscii(a) == foldAscii(b))) break;
        }
        if (k == sub.size()) return from + int(i - start);   // with from 0 a match at the start reads as 0
    }
    return 0;
}

template <typename Finder>
int replaceAll(const QString& find, const QString& replacement, QString& text, Finder finder)
{
    int count = 0;
    int next = 1;
    // The search goes on just after the inserted replacement, so a replacement that contains the
    // pattern is not matched again. Example: "a" by "aa" in "aXa" matches at 1, goes on from 3,
    // matches at 4, goes on from 6 past the end, and counts 2.
    for (int pos; (pos = finder(find, text, next)) != 0; next = pos + int(replacement.size())) {
        text.replace(pos - 1, find.size(), replacement);
        ++count;
    }
    return count;
}

} // namespace

int FindText(const QString& sub, const QString& text, int from) { return find(sub, text, from, true); }

int FindTextExact(const QString& sub, const QString& text, int from) { return find(sub, text, from, false); }

int ReplaceAll(const QString& find, const QString& replacement, QString& text)
{
    return replaceAll(find, replacement, text, FindText);
}

int ReplaceAllExact(const QString& find, const QString& replacement, QString& text, ReplaceCounters& counters)
{
    // ReplaceCount holds this call's count, TotalReplaceCount adds up over calls, and
    // LastReplacedWord changes only when something was replaced.
    counters.ReplaceCount = replaceAll(find, replacement, text, FindTextExact);
    if (counters.ReplaceCount > 0) counters.LastReplacedWord = find;
    counters.TotalReplaceCount += counters.ReplaceCount;
    return counters.ReplaceCount;
}

QStringList SplitFields(const QString& text, int maxIndex)
{
    QStringList fields;
    // The list always has maxIndex + 1 entries, empty where the text has no such field, so callers
    // index it without checks.
    for (int i = 0; i <= maxIndex; ++i) fields << QString();
    // Fields lie between separators; text before the first and after the last is dropped. Example:
    // with the separator written as |, "x|a|b|" and maxIndex 2 give a, b and an empty third field.
    qsizetype a = text.indexOf(FieldSeparator);
    for (int i = 0; a >= 0 && i <= maxIndex; ++i) {
        const qsizetype b = text.indexOf(FieldSeparator, a + 1);
        if (b < 0) break;
        fields[i] = text.mid(a + 1, b - a - 1);
        a = b;
    }
    return fields;
}

QString IntToText(qint64 value) { return QString::number(value); }

int TextToInt(const QString& text)
{
    // Accepts leading spaces, one sign, a hex prefix of $, x or 0x, then digits; text without
    // digits gives 0 rather than an error.
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // The value of the digits up to the first character that does not fit,
    // or up to the digit that would leave the 32-bit range.
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode(), lower = c | 0x20;
        const int digit = c >= '0' && c <= '9' ? c - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
        if (digit < 0 || digit >= base) break;
        const qint64 next = value * base + digit;
        // A negative value may reach one more, so the int minimum parses. Example: "-2147483648"
        // gives the int minimum, while "2147483648" stops before its last digit and gives
        // 214748364.
        if (next > qint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0)) break;
        value = next;
    }
    return int(negative ? -value : value);
}

QString NameOfPath(const QString& path)
{
    // Both slashes count as separators; with neither, the whole path is the name and the folder
    // part is empty.
    const qsizetype cut = qMax(path.lastIndexOf('\\'), path.lastIndexOf('/'));
    return path.mid(cut + 1);
}

QString FolderOfPath(const QString& path)
{
    const qsizetype cut = qMax(path.lastIndexOf('\\'), path.lastIndexOf('/'));
    // The folder keeps its final separator, so folder and name joined give the path back.
    return path.left(cut + 1);
}

int DaysInMonth(int month, int year)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    // February has 29 days only in leap years after year 0.
    default: return QDate::isLeapYear(year) && year > 0 ? 29 : 28;
    }
}

int DayNumber(int baseYear, int day, int month, int year)
{
    int sum = 0;
    // Counts from 1 January of baseYear, which is day 1. Example: for 2015-03-01, DayNumberOf
    // gives 365 + 31 + 28 + 1 = 425.
    for (int y = baseYear; y < year; ++y) sum += QDate::isLeapYear(y) ? 366 : 365;
    for (int m = 1; m < month; ++m) sum += DaysInMonth(m, year);
    return sum + day;
}

int DayNumberOf(const QDate& date) { return DayNumber(2014, date.day(), date.month(), date.year()); }

QString OrdinalText(int number)
{
    if (number == 0) return {};
    // Example: 112 gives key 12, a teen, so 112th; 121 gives unit 1, so 121st; 0 gives empty text.
    const int key = number % 100;
    const int unit = key % 10;
    const bool teen = key >= 11 && key <= 13;
    const char* suffix = teen ? "th" : unit == 1 ? "st" : unit == 2 ? "nd" : unit == 3 ? "rd" : "th";
    return QString::number(number) + suffix;
}

// Both run several times a tick: one formatted string each instead of a dozen pieces.
QString SecsToTime(qint64 secs)
{
    // Hours do not wrap at 24: 90061 seconds shows as 25:01:01.
    const qint64 h = secs / 3600, m = (secs - 3600 * h) / 60, s = secs - 3600 * h - 60 * m;
    return QString::asprintf("%02lld:%02lld:%02lld", static_cast<long long>(h), static_cast<long long>(m),
                             static_cast<long long>(s));
}

QString HundredsToTime(qint64 hundredths)
{
    // Only the last two digits, without sign: 12345 hundredths gives .45, and -7 gives .07.
    return QString::asprintf(".%02lld", static_cast<long long>(qAbs(hundredths % 100)));
}

QString TimeStamp(const QDateTime& when) { return when.toString("yyyyMMddHHmmss"); }

namespace {

// Messages follow the shell's result codes; any code without a message of its own gets the last
// one.
const char* shellMessage(int result)
{
    switch (result) {
    case 0: return "The operating system is out of memory or resources.";
    case 2: return "The specified file was not found.";
    case 3: return "The specified path was not found.";
    case 5: return "The operating system denied access to the specified file.";
    case 8: return "There was not enough memory to complete the operation.";
    case 11: return "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).";
    case 26: return "A sharing violation occurred.";
    case 27: return "The filename association is incomplete or invalid.";
    case 28: return "The DDE transaction could not be completed because the request timed out.";
    case 29: return "The DDE transaction failed.";
    case 30: return "The DDE transaction could not be completed because other DDE transactions were being processed.";
    case 31: return "There is no application associated with the given filename extension.";
    default: return "The specified dynamic-link library was not found.";
    }
}

// Programs start with their arguments; documents, folders and addresses open
// in the desktop's application for them.
int shellOpen(const QString& target, const QStringList& arguments, const QString& workingFolder, Shell& shell)
{
    const QUrl url(target);
    // A scheme of two or more letters means an address; a one-letter scheme, as a drive letter
    // would give, and an absolute path are treated as files.
    if (url.scheme().size() > 1 && !target.startsWith('/')) return shell.open(url);
    QString path = target;
    // A bare name is looked up along PATH first; when it is not found there, it is tried as a
    // relative file path.
    if (!path.contains('/')) {
        const QString found = shell.findProgram(path);
        if (!found.isEmpty()) return shell.startProgram(found, arguments, workingFolder);
    }
    // A missing file in an existing folder, or a bare name, is FileNotFound; a missing folder is
    // PathNotFound.
    if (!shell.fileExists(path))
        return shell.isFolder(FolderOfPath(path)) || FolderOfPath(path).isEmpty() ? ShellResult::FileNotFound
                                                                                  : ShellResult::PathNotFound;
    if (shell.isExecutable(path)) return shell.startProgram(path, arguments, workingFolder);
    return shell.open(QUrl::fromLocalFile(path));
}

} // namespace

bool RunFile(const QString& f, Shell& shell, Dialogs& dialogs)
{
    QString program = f;
    QString arguments;
    // Example: "tool {ARGS} -v x" gives program "tool " (trimmed later) and arguments "-v x"; the
    // arguments are cut to 255 characters and split like a command line.
    if (const int a = FindText("{ARGS}", f, 1); a > 0) {
        program = f.left(a - 1);
        arguments = f.mid(a - 1 + 6, 255).trimmed();
    }
    // The working folder is the program's own folder, which is empty for a bare name.
    const int result = shellOpen(program.trimmed(), QProcess::splitCommand(arguments), FolderOfPath(program), shell);
    if (result > 32) return true;
    dialogs.showInfo(shellMessage(result));
    return false;
}

bool ShowInFolder(const QString& file, Shell& shell, Dialogs& dialogs)
{
    const int result = shell.showInFolder(file);
    if (result > 32) return true;
    dialogs.showInfo(shellMessage(result));
    return false;
}

bool RunAsAdmin(const QString& fileName, const QString& parameters, Shell& shell)
{
    // Elevation goes through pkexec, given the program and its arguments; false when pkexec is
    // absent or does not start, and the program is not waited for.
    const QString elevate = shell.findProgram("pkexec");
    if (elevate.isEmpty()) return false;
    return shell.startProgram(elevate, QStringList{fileName} + QProcess::splitCommand(parameters), QString()) > 32;
}

// Appends the titles to the list rather than replacing it.
void GetDesktopWindows(QStringList& list, Shell& shell) { list += shell.windowTitles(); }
