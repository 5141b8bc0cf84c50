#pragma once
// The editor's lists as models and painters: the file list holds copies of
// library lines (fast for large playlists), the category list the folder's entries,
// the chapter list the chapter entries of the selected file.

#include "library/FileRow.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QHash>
#include <QListWidget>
#include <QStringList>
#include <QStyledItemDelegate>

class FileListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setLines(const QStringList& lines);
    const QStringList& lines() const { return lines_; }
    // Replaces the text of a row in place.
    void setLine(int row, const QString& line);
    // Whether a listed file is there, asked once per listing (painting asks again and again).
    bool fileExists(const QString& file) const;
    // What the rows are read against (the playing file, the missing ones): a screen reader hears each row as a sentence.
    void setRowContext(std::function<FileRowContext()> context) { context_ = std::move(context); }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(lines_.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    // Type-ahead finds a row by the name it shows, not by its line (which starts with the date).
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;

private:
    QStringList lines_;
    mutable QHash<QString, bool> exists_;
    std::function<FileRowContext()> context_;
};

inline constexpr int ListRowHeight = 16;

// Where the file list's columns begin in a list whose client width is w. The rows are drawn
// by them, the header's sections stand over them, and a double-click from the elapsed column's
// left edge up to (not including) the duration column's resumes the file.
struct FileListColumns {
    int elapsed, duration, lastPlayed, time;
};
constexpr FileListColumns FileColumnsAt(int w) { return {w - 225, w - 164, w - 115, w - 50}; }

// The category list. It says when a key moved its item index and when Enter was pressed on
// an entry; type-ahead finds entries by their names.
class EntryList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;
    void keyboardSearch(const QString& search) override;

signals:
    void movedByKey();
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString typed_;
    QElapsedTimer lastTyped_;
};

// The painters of the editor's lists: rows of a fixed height.
class ListRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {100, ListRowHeight}; }
};

// Draws a file row: tags in blue, a tick when watched, the name, type and count, the elapsed time (with a bar
// when partly watched), duration, date and time.
class FileRowDelegate : public ListRowDelegate {
    Q_OBJECT
public:
    FileRowDelegate(std::function<FileRowContext()> context, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<FileRowContext()> context_;
};

// Draws a category entry: its icon and its name, maroon at the item index.
class EntryDelegate : public ListRowDelegate {
    Q_OBJECT
public:
    using ListRowDelegate::ListRowDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The chapter panel's rows that hold one of the file's own chapters carry true under this role.
inline constexpr int FileChapterRole = Qt::UserRole + 1;

// Draws a chapter entry: its label (skip marks in red, the file's own chapters in blue italics), cut to fit, and its time.
class ChapterRowDelegate : public ListRowDelegate {
    Q_OBJECT
public:
    using ListRowDelegate::ListRowDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

