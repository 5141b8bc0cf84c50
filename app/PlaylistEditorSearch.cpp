// The playlist editor's search over the whole library: the box over the category list, and its
// results listed under the entry "Search Results", which follows the shown folder's own entries.
#include "app/PlaylistEditor.h"

#include "app/FileList.h"
#include "app/Moravelle.h"
#include "library/LibraryRecord.h"
#include "library/LibrarySearch.h"
#include "library/PlaylistStore.h"
#include "library/SpokenText.h"
#include "platform/Icons.h"
#include "platform/Utilities.h"
#include "platform/Widgets.h"

#include <QAction>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int TypingPauseMs = 150;
const QString SearchEntryName = QStringLiteral("Search Results");
const QColor TitleColour(225, 225, 225);
const QColor IconColour(40, 40, 48);

// The keys that walk a list go from the search box to the file list: a result is chosen without leaving the box.
class ListKeys : public QObject {
public:
    ListKeys(QWidget* list, QObject* parent) : QObject(parent), list_(list) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_PageUp && key != Qt::Key_PageDown) return false;
        QCoreApplication::sendEvent(list_, event);
        return true;
    }

private:
    QWidget* list_;
};

} // namespace

void PlaylistEditor::buildLibrarySearch()
{
    librarySearch_ = new LibrarySearch(this);
    // The index was being made: the results of what was typed meanwhile come now, if they are still wanted.
    connect(librarySearch_, &LibrarySearch::ready, this, [this] {
        if (searchRow() >= 0 && CatBox->currentRow() == searchRow()) showSearchResults();
    });

    connect(FileModel, &QAbstractItemModel::modelReset, this, [this] {
        if (!searchCounted_ || CatBox->currentRow() != searchRow()) return;
        const int count = FileModel->rowCount();
        searchCountLabel->setText(count == 0 ? QString("None") : IntToText(count));
        searchCountLabel->setToolTip(IntToText(count) + (count == 1 ? " file matches" : " files match"));
    });

    searchPanel = new QWidget(categoryPanel);
    searchPanel->setObjectName("searchPanel");
    QPalette light = searchPanel->palette();   // the light face of the find bar and the tool bar
    light.setColor(QPalette::Window, QColor(228, 228, 232));
    light.setColor(QPalette::WindowText, Qt::black);
    searchPanel->setPalette(light);
    searchPanel->setAutoFillBackground(true);
    auto row = new QHBoxLayout(searchPanel);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    searchEdit = new QLineEdit(searchPanel);
    searchEdit->setObjectName("searchEdit");
    searchEdit->setPlaceholderText("Search the whole library");
    searchEdit->setToolTip("File names, folders and pseudonyms, every word in any order.\n\nEnter plays the chosen result; Esc closes.");
    searchCountLabel = new QLabel(searchPanel);
    searchCountLabel->setObjectName("searchCountLabel");
    auto close = new QToolButton(searchPanel);
    close->setObjectName("closeSearchButton");
    close->setIcon(Icon("close", IconColour));
    close->setAutoRaise(true);
    close->setToolTip("Close the search");
    row->addWidget(searchEdit, 1);
    row->addWidget(searchCountLabel);
    row->addWidget(close);
    static_cast<QBoxLayout*>(categoryPanel->layout())->insertWidget(0, searchPanel);
    searchPanel->hide();
    connect(searchEdit, &QLineEdit::textChanged, this, &PlaylistEditor::librarySearchChanged);
    connect(searchEdit, &QLineEdit::returnPressed, this, &PlaylistEditor::playSearchResult);
    connect(close, &QToolButton::clicked, this, &PlaylistEditor::closeLibrarySearch);
    searchEdit->installEventFilter(new ListKeys(FileBox, searchEdit));
    // A shortcut, not a key filter: Esc reaches it before the keyboard's own handling of the box.
    auto escape = new QAction(searchPanel);
    escape->setShortcut(Qt::Key_Escape);
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QAction::triggered, this, &PlaylistEditor::closeLibrarySearch);
    searchPanel->addAction(escape);

    searchPause_ = new QTimer(this);
    searchPause_->setSingleShot(true);
    searchPause_->setInterval(TypingPauseMs);
    connect(searchPause_, &QTimer::timeout, this, [this] {
        if (CatBox->currentRow() == searchRow()) showSearchResults();   // unless another entry was chosen meanwhile
    });

    searchLibraryAction = new QAction("Search the Whole Library", this);
    searchLibraryAction->setObjectName("searchLibraryAction");
    searchLibraryAction->setShortcut(QKeySequence("Ctrl+Shift+F"));
    searchLibraryAction->setShortcutContext(Qt::WindowShortcut);
    connect(searchLibraryAction, &QAction::triggered, this, &PlaylistEditor::showLibrarySearch);
    addAction(searchLibraryAction);
    searchLibraryButton = makeToolButton(titlePanel, "searchLibraryButton", Icon("search", TitleColour),
                                         "Search the whole library\r\n\r\nShortcut: Ctrl+Shift+F");
    connect(searchLibraryButton, &QToolButton::clicked, this, &PlaylistEditor::showLibrarySearch);
    static_cast<QBoxLayout*>(titlePanel->layout())->insertWidget(1, searchLibraryButton);
}

int PlaylistEditor::searchRow() const { return searchListed_ ? CatBox->count() - 1 : -1; }

void PlaylistEditor::showLibrarySearch()
{
    show();
    raise();
    activateWindow();
    searchPanel->show();
    listSearchEntry();
    if (!SearchWords(searchEdit->text()).empty()) showSearchResults();   // the last query's results, found anew
    searchEdit->selectAll();
    searchEdit->setFocus();
}

void PlaylistEditor::librarySearchChanged(const QString& text)
{
    listSearchEntry();
    searchPause_->stop();
    const std::vector<int>* found = librarySearch_->find(app_.state.LibraryList, text);
    if (!found || int(found->size()) <= searchRowsAtOnce) return showSearchResults();
    CatBox->setCurrentRow(searchRow());
    searchCountLabel->setText(IntToText(int(found->size())));
    searchPause_->start();
}

void PlaylistEditor::showSearchResults()
{
    searchPause_->stop();
    const int row = searchRow();
    CatBox->setCurrentRow(row);
    CatBox->item(row)->setText(EntryLine(SearchEntryName, "0", "0"));   // from the first result
    showEntry(false);
}

QStringList PlaylistEditor::searchResults()
{
    const QString query = searchEdit->text();
    searchCounted_ = false;
    if (SearchWords(query).empty()) {
        searchCountLabel->clear();
        return {};
    }
    const QStringList& library = app_.state.LibraryList;
    const std::vector<int>* found = librarySearch_->find(library, query);
    if (!found) {
        searchCountLabel->setText("...");
        searchCountLabel->setToolTip("The library is being read for the search");
        return {};
    }
    QStringList lines;
    if (found->size() == size_t(library.size())) {
        lines = library;   // every record matches, in its order: the list is the library's, not a copy
    } else {
        lines.reserve(qsizetype(found->size()));
        for (int record : *found) lines << library.at(record);
    }
    searchCounted_ = true;   // the count comes once the rows are listed (watched files may be left out)
    return lines;
}

void PlaylistEditor::closeLibrarySearch()
{
    if (searchPause_->isActive()) showSearchResults();
    searchPanel->hide();
    if (SearchWords(searchEdit->text()).empty()) unlistSearchEntry();
    FileBox->setFocus();   // the keys go back to the list
}

void PlaylistEditor::playSearchResult()
{
    if (searchPause_->isActive()) showSearchResults();   // Enter before the pause: the results of what was typed
    if (searchRow() < 0 || CatBox->currentRow() != searchRow() || FileModel->rowCount() == 0) return;
    const int row = qMax(0, itemIndex());
    setItemIndex(row);
    FileBox->scrollTo(FileModel->index(row));
    PlayerState& state = app_.state;
    state.PendingFile = RecordField(rows()[row], Field::FileName).toString();
    state.ListedFile = state.PendingFile;   // the list plays on after it
}

void PlaylistEditor::listSearchEntry()
{
    if (searchListed_) return;
    shownBeforeSearch_ = qMax(0, CatBox->currentRow());
    searchListed_ = true;
    auto item = new QListWidgetItem(EntryLine(SearchEntryName, "0", "0"), CatBox);
    item->setData(Qt::AccessibleTextRole, SpokenEntry(item->text()));
}

void PlaylistEditor::unlistSearchEntry()
{
    if (!searchListed_) return;
    const bool shown = CatBox->currentRow() == searchRow();
    delete CatBox->takeItem(searchRow());
    searchListed_ = false;
    librarySearch_->drop();   // its memory is the library's size again
    searchCountLabel->clear();
    if (!shown) return;
    CatBox->setCurrentRow(qMin(shownBeforeSearch_, CatBox->count() - 1));
    showEntry(false);
}
