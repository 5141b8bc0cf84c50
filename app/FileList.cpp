/*
 * Holds and paints the editor's three lists. FileListModel keeps the file list's library lines as
 * plain strings, remembers whether each file exists until the next setLines, gives screen readers
 * a spoken row, and overrides match so that type-ahead looks at the pseudonym or file name shown.
 * EntryList adds name-based type-ahead and key signals to the category list. The three delegates
 * paint rows of ListRowDelegate's fixed height from parsed row texts and share the helpers below
 * for cutting text, the smaller column face, the tick, the progress bar and the focus frame.
 */
#include "app/FileList.h"

#include "platform/Utilities.h"
#include "library/Chapters.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "library/SpokenText.h"
#include "platform/Icons.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>

namespace {
const QColor Maroon(128, 0, 0);
const QColor PlayingGreen(0, 128, 0);
const QColor TickGreen(0, 150, 70);
const QColor BarTrack(212, 212, 218), BarFill(40, 100, 200);
constexpr int TickWidth = 13;   // the tick of a watched file and the gap after it
constexpr int BarWidth = 44;    // about the width of the elapsed time above it

// The text cut to the width, its last characters giving way to "..".
QString fitted(const QFontMetrics& metrics, QString text, int width)
{
    if (metrics.horizontalAdvance(text) <= width) return text;
    while (!text.isEmpty() && metrics.horizontalAdvance(text + "..") > width) text.chop(1);
    return text + "..";
}

// The columns are narrow: their figures use a slightly smaller face so that they fit.
QFont columnFont(const QFont& font)
{
    QFont columns = font;
    // One pixel smaller than a face sized in pixels, but never below 8; a face sized in points
    // reports a pixel size of -1 and gets 10.
    columns.setPixelSize(qMax(8, font.pixelSize() > 0 ? font.pixelSize() - 1 : 10));
    columns.setStretch(QFont::SemiCondensed);
    return columns;
}

// The tick of a watched file, drawn rather than typed: every face has it, at the size of the row.
void drawTick(QPainter* painter, int x, int centreY)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(TickGreen, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A short stroke down to the right and a long one up, spanning x + 1.5 to x + 10, inside
    // TickWidth.
    const QPointF points[] = {{x + 1.5, centreY + 0.5}, {x + 4.5, centreY + 3.5}, {x + 10.0, centreY - 3.5}};
    painter->drawPolyline(points, 3);
    painter->restore();
}

// How far a partly watched file was seen: a thin bar along the bottom of its elapsed time.
void drawShareBar(QPainter* painter, int x, int bottom, int percent)
{
    painter->fillRect(QRect(x, bottom - 2, BarWidth, 2), BarTrack);
    // The share is clamped to 0..100 and the fill is at least one pixel: 50 fills 22 of the 44
    // pixels, and 0 still shows one.
    painter->fillRect(QRect(x, bottom - 2, qMax(1, BarWidth * qBound(0, percent, 100) / 100), 2), BarFill);
}

bool marked(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto view = qobject_cast<const QAbstractItemView*>(option.widget);
    // The current row counts as marked even when unselected, so the row the keys are on is drawn
    // maroon as well.
    return (option.state & QStyle::State_Selected) || (view && view->currentIndex() == index);
}
// The dotted frame of the row that has the keyboard's focus.
void drawFocusMark(QPainter* painter, const QStyleOptionViewItem& option)
{
    if (!(option.state & QStyle::State_HasFocus)) return;
    painter->setPen(QPen(Qt::gray, 1, Qt::DotLine));
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
}
} // namespace

void FileListModel::setLines(const QStringList& lines)
{
    beginResetModel();
    lines_ = lines;
    // The existence cache is dropped with each new listing, so every file is checked again once.
    exists_.clear();
    endResetModel();
}

void FileListModel::setLine(int row, const QString& line)
{
    // A row out of range or unchanged is ignored, so no dataChanged is sent for it.
    if (row < 0 || row >= lines_.size() || lines_[row] == line) return;
    lines_[row] = line;
    emit dataChanged(index(row), index(row));
}

bool FileListModel::fileExists(const QString& file) const
{
    auto known = exists_.constFind(file);
    // On the first ask the answer is stored in the mutable hash; each later ask, such as painting
    // the row again, is answered from there.
    if (known == exists_.constEnd()) known = exists_.insert(file, QFileInfo::exists(file));
    return *known;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= lines_.size()) return {};
    // With no context set, the row is read against a default FileRowContext.
    if (role == Qt::AccessibleTextRole) return SpokenFileRow(lines_[index.row()], context_ ? context_() : FileRowContext());
    if (role != Qt::DisplayRole) return {};
    return lines_[index.row()];
}

QModelIndexList FileListModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                     Qt::MatchFlags flags) const
{
    // Only flat starts-with searches of the display role are handled here; the others go to the
    // base class, which compares the whole line.
    if (role != Qt::DisplayRole || !(flags & Qt::MatchStartsWith) || (flags & Qt::MatchRecursive) || lines_.isEmpty())
        return QAbstractListModel::match(start, role, value, hits, flags);
    const QString typed = value.toString();
    const auto shows = [&](int row) {
        const QStringView pseudonym = RecordField(lines_[row], Field::Pseudonym);
        if (!pseudonym.isEmpty()) return pseudonym.startsWith(typed, Qt::CaseInsensitive);
        return NameOfPath(RecordField(lines_[row], Field::FileName).toString()).startsWith(typed, Qt::CaseInsensitive);
    };
    QModelIndexList found;
    const int first = qMax(0, start.row()), count = int(lines_.size());
    // With MatchWrap, count rows are visited from the start row, wrapping through k % count: from
    // row 3 of 5 the order is 3, 4, 0, 1, 2. A negative hits means no limit.
    const int last = (flags & Qt::MatchWrap) ? first + count : count;
    for (int k = first; k < last && (hits < 0 || found.size() < hits); ++k)
        if (shows(k % count)) found << index(k % count);
    return found;
}

void EntryList::keyboardSearch(const QString& search)
{
    if (search.isEmpty()) return;
    // Keys typed in quick succession make one name; a pause starts a new one after the highlighted entry.
    const bool goOn = lastTyped_.isValid() && lastTyped_.elapsed() < QApplication::keyboardInputInterval();
    typed_ = goOn ? typed_ + search : search;
    lastTyped_.start();
    // A continued name is tried on the current row first, so that a longer name can stay on the
    // same entry; a new name starts just after it. With no current row, qMax gives 0, so a new
    // name starts at row 1.
    const int count = this->count(), from = qMax(0, currentRow()) + (goOn ? 0 : 1);
    for (int k = 0; k < count; ++k) {
        const int row = (from + k) % count;
        // The first match ends the search; if none matches, the current row stays where it was.
        if (ParseEntry(item(row)->text()).name.startsWith(typed_, Qt::CaseInsensitive)) return setCurrentRow(row);
    }
}

void EntryList::keyPressEvent(QKeyEvent* event)
{
    // Enter is taken only when an entry is current; otherwise it goes on to QListWidget.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
        emit enterPressed();
        return;
    }
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // movedByKey is sent only when the key really changed the current row to a valid one.
    if (currentRow() != before && currentRow() >= 0) emit movedByKey();
}

FileRowDelegate::FileRowDelegate(std::function<FileRowContext()> context, QObject* parent)
    : ListRowDelegate(parent), context_(std::move(context))
{
}

void FileRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect r = option.rect;
    const int w = r.width(), y = r.top(), h = r.height();
    painter->save();
    painter->fillRect(r, option.palette.base());
    // The texts are derived from the line and the context at each paint, so a new context shows at
    // the next repaint without a change to the model.
    const FileRowTexts row = RowTexts(index.data().toString(), context_());
    const QFontMetrics metrics(option.font);
    const QColor text = marked(option, index) ? Maroon : QColor(Qt::black);
    painter->setFont(option.font);
    painter->setPen(Qt::blue);
    // Tags get their full width but leave at least 220 pixels for the rest: in a 300-pixel row, at
    // most 80.
    const int tagsWidth = qMin(metrics.horizontalAdvance(row.tags), qMax(0, w - 220));
    painter->drawText(QRect(r.left() + 1, y, tagsWidth, h), Qt::AlignVCenter, row.tags);
    const int tickWidth = row.watched ? TickWidth : 0;
    if (row.watched) drawTick(painter, r.left() + tagsWidth + 1, y + h / 2);
    painter->setPen(row.playing ? PlayingGreen : text);
    const int typeWidth = metrics.horizontalAdvance(row.typeAndCount);
    // The name gets what the tags, tick and type-and-count leave, less 245 pixels for the columns,
    // and is drawn in a rectangle 4 pixels wider than it was fitted to.
    const int nameWidth = qMax(0, w - tagsWidth - tickWidth - typeWidth - 245);
    painter->drawText(QRect(r.left() + tagsWidth + tickWidth + 1, y, nameWidth + 4, h), Qt::AlignVCenter,
                      fitted(metrics, row.name, nameWidth));
    // Right-aligned to end 235 pixels before the row's right edge, just left of the elapsed column
    // at w - 225.
    painter->drawText(QRect(r.left(), y, w - 235, h), Qt::AlignVCenter | Qt::AlignRight, row.typeAndCount);
    painter->setPen(text);
    const QFont columns = columnFont(option.font);
    painter->setFont(columns);
    const QFontMetrics small(columns);
    // In a 500-pixel row the columns begin at 275, 336, 385 and 450.
    const FileListColumns at = FileColumnsAt(w);
    painter->drawText(QRect(r.left() + at.elapsed, y, 50, h), Qt::AlignVCenter, fitted(small, row.elapsed, 50));
    if (row.partly >= 0) drawShareBar(painter, r.left() + at.elapsed, y + h - 1, row.partly);
    // Ends one pixel before the last-played column: 164 - 115 - 1 = 48 pixels at any width.
    const int durationWidth = at.lastPlayed - at.duration - 1;
    painter->drawText(QRect(r.left() + at.duration, y, durationWidth, h), Qt::AlignVCenter,
                      fitted(small, row.duration, durationWidth));
    painter->drawText(QRect(r.left() + at.lastPlayed, y, 60, h), Qt::AlignVCenter, fitted(small, row.date, 60));
    painter->drawText(QRect(r.left() + at.time, y, 50, h), Qt::AlignVCenter, row.time);
    drawFocusMark(painter, option);
    painter->restore();
}

void EntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, option.palette.base());
    const PlaylistEntry entry = ParseEntry(index.data().toString());
    const auto view = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool current = view && view->currentIndex() == index;
    const bool highlighted = current || (option.state & QStyle::State_Selected);
    // Folders always show the folder icon; a playlist shows the open one only on the current row.
    const QString icon = entry.isFolder() ? "folder" : current ? "playlist-open" : "playlist";
    painter->drawPixmap(r.left() + 1, r.top(), Icon(icon, highlighted ? Maroon : QColor(60, 60, 70), 16).pixmap(16, 16));
    painter->setPen(highlighted ? Maroon : QColor(Qt::black));
    painter->setFont(option.font);
    painter->drawText(QRect(r.left() + 20, r.top(), qMax(0, r.width() - 25), 13 + 2), Qt::AlignVCenter, entry.name);
    drawFocusMark(painter, option);
    painter->restore();
}

void ChapterRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect r = option.rect;
    const int w = r.width();
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    // Unlike the file and category rows, a selected chapter row is filled with the palette's
    // highlight.
    painter->fillRect(r, selected ? option.palette.highlight() : option.palette.base());
    const ChapterRowTexts row = ChapterRow(index.data().toString());
    const bool fromFile = index.data(FileChapterRole).toBool();
    QFont labelFont = option.font;
    labelFont.setItalic(fromFile);
    const QFontMetrics metrics(labelFont);
    painter->setFont(labelFont);
    // A skip mark stays red even when selected; other selected rows take the highlighted text
    // colour.
    painter->setPen(row.skipMark ? QColor(Qt::red)
                    : selected ? option.palette.highlightedText().color()
                    : fromFile ? QColor(0, 60, 160)
                               : QColor(Qt::black));
    // The label is fitted to the row width less 55, leaving the last 53 pixels for the time,
    // right-aligned in 50.
    painter->drawText(QRect(r.left() + 2, r.top(), qMax(0, w - 55), 13 + 2), Qt::AlignVCenter,
                      fitted(metrics, row.label, w - 55));
    painter->setPen(Qt::black);
    painter->setFont(columnFont(option.font));
    painter->drawText(QRect(r.left() + w - 53, r.top(), 50, r.height()), Qt::AlignVCenter | Qt::AlignRight, row.time);
    drawFocusMark(painter, option);
    painter->restore();
}
