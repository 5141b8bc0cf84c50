#pragma once
// Text helpers shared by every window. Positions are 1-based character
// positions in UTF-16 text, 0 for "not found". "Without case" folds only the
// ASCII letters a-z and A-Z.

#include <QDateTime>
#include <QString>
#include <QStringList>

class Shell;
class Dialogs;

inline constexpr QChar FieldSeparator = QChar(0x00A0);

int FindText(const QString& sub, const QString& text, int from);
int FindTextExact(const QString& sub, const QString& text, int from);

// Counters of the exact replacements, kept for the Word Replace run.
struct ReplaceCounters {
    int ReplaceCount = 0;
    QString LastReplacedWord;
    int TotalReplaceCount = 0;
};
// Replace every occurrence (the inserted text is never searched again);
// return the number of replacements.
int ReplaceAll(const QString& find, const QString& replacement, QString& text);
int ReplaceAllExact(const QString& find, const QString& replacement, QString& text, ReplaceCounters& counters);

// Fields between U+00A0 separators: maxIndex + 1 entries, missing ones empty.
QStringList SplitFields(const QString& text, int maxIndex);
QString IntToText(qint64 value);
// The leading integer of the text (decimal, or hex after $, x or 0x); 0 when none.
int TextToInt(const QString& text);
QString NameOfPath(const QString& path);
QString FolderOfPath(const QString& path);
int DaysInMonth(int month, int year);
int DayNumber(int baseYear, int day, int month, int year);
// Today's day number counted from 1 January 2014.
int DayNumberOf(const QDate& date);
QString OrdinalText(int number);
QString SecsToTime(qint64 secs);
QString HundredsToTime(qint64 hundredths);
// "yyyymmddhhnnss" in local time.
QString TimeStamp(const QDateTime& when);

// Shell-opens a program, document, folder or web address; "{ARGS}" separates
// the program from its arguments. Failures are shown and return false.
bool RunFile(const QString& f, Shell& shell, Dialogs& dialogs);
// Shows the file selected in its folder's file manager; a failure is shown as RunFile shows its own.
bool ShowInFolder(const QString& file, Shell& shell, Dialogs& dialogs);
// Starts a program with administrator rights (the desktop's elevation prompt).
bool RunAsAdmin(const QString& fileName, const QString& parameters, Shell& shell);
// Appends the titles of the visible top-level windows, topmost first.
void GetDesktopWindows(QStringList& list, Shell& shell);
