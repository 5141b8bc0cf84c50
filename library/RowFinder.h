#pragma once
// The editor's Find: the listed rows whose file name holds the text, stepped through one by one.

#include <QList>
#include <QString>
#include <QStringList>

class RowFinder {
public:
    // From two characters on, finds the rows (library lines) whose file name holds the text,
    // ASCII letters without case, and stands on the first; false for a shorter text, which finds nothing new.
    bool search(const QStringList& rows, const QString& text);
    const QList<int>& found() const { return found_; }
    // The row of the match stood on; -1 for none.
    int current() const { return found_.isEmpty() ? -1 : found_[at_]; }
    // Steps to the next match, from the last round to the first; -1 with none.
    int next();
    // "2 of 5", "No match", or empty before a search.
    QString countText() const;
    void clear();

private:
    QList<int> found_;
    qsizetype at_ = 0;
    bool searched_ = false;
};
