/*
 * Keeps the rows of the last search's matches and the index of the one stood on: search fills the
 * list and stands on the first match, next steps through it, and countText reports the position
 * counted from one.
 */
#include "library/RowFinder.h"

#include "library/LibraryRecord.h"
#include "platform/Utilities.h"

bool RowFinder::search(const QStringList& rows, const QString& text)
{
    if (text.size() <= 1) return false;
    found_.clear();
    at_ = 0;
    searched_ = true;
    for (int row = 0; row < rows.size(); ++row)
        if (FindText(text, SplitRecord(rows[row])[Field::FileName], 1) > 0) found_ << row;
    return true;
}

int RowFinder::next()
{
    if (found_.isEmpty()) return -1;
    // The modulo wraps from the last match to the first, so with three matches at_ runs 0, 1, 2,
    // 0.
    at_ = (at_ + 1) % found_.size();
    return found_[at_];
}

QString RowFinder::countText() const
{
    if (!searched_) return {};
    if (found_.isEmpty()) return "No match";
    return QString::number(at_ + 1) + " of " + QString::number(found_.size());
}

void RowFinder::clear()
{
    found_.clear();
    at_ = 0;
    searched_ = false;
}
