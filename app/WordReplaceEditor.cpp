/*
 * Builds and runs the window that edits the Word Replace library. loadAndShow fills a list from
 * the library file. Clicking a row copies its two fields into the edits, and Add, Replace and
 * Remove Selected change the list and then write it straight back through save. Each entry is one
 * list item's text, built with WordEntry and split with SplitFields, and PairDelegate draws that
 * text as word, arrow and replacement. A library read only in part is never written back, and the
 * two edits are placed by hand in the strip that the panel's top margin leaves free.
 */
#include "app/WordReplaceEditor.h"

#include "app/Moravelle.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"
#include "subtitles/WordReplace.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// An entry as "word  -->  replacement" across the list's width.
class PairDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws three texts in one row: the word 1 pixel in from the left, the arrow from the middle,
    // and the replacement right-aligned 4 pixels in from the right. In a 300-pixel row the arrow
    // starts at x 150.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // save and restore keep the pen set here from carrying over to other items painted with
        // the same painter.
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        const QStringList f = SplitFields(index.data().toString(), 1);
        const QRect r = option.rect;
        const int width = r.width();
        painter->drawText(r.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, f[0]);
        painter->drawText(QRect(r.left() + width / 2, r.top(), width / 2, r.height()), Qt::AlignLeft | Qt::AlignTop, "-->");
        painter->drawText(QRect(r.left(), r.top(), width - 4, r.height()), Qt::AlignRight | Qt::AlignTop, f[1]);
        painter->restore();
    }
};

// A field holding only spaces counts as empty, so it blocks Add and Replace.
bool holdsText(const QLineEdit* edit) { return !edit->text().trimmed().isEmpty(); }

} // namespace

WordReplaceEditor::WordReplaceEditor(Moravelle& app)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), app_(app)
{
    setObjectName("wordReplaceEditor");
    setWindowTitle("Edit Word Replace Library");
    setGeometry(0, 0, 284, 412);
    setMinimumSize(300, 350);
    setMaximumSize(450, 450);
    pairList = new QListWidget(this);
    pairList->setObjectName("pairList");
    pairList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Parented to the list, so the delegate is deleted along with it.
    pairList->setItemDelegate(new PairDelegate(pairList));
    // Lets the view size every row from one item instead of measuring each, which fits the
    // single-line rows the delegate draws.
    pairList->setUniformItemSizes(true);
    connect(pairList, &QListWidget::itemClicked, this, &WordReplaceEditor::pairListClicked);
    panel_ = new QWidget(this);
    wordEdit = new QLineEdit(panel_);
    wordEdit->setObjectName("wordEdit");
    replacementEdit = new QLineEdit(panel_);
    replacementEdit->setObjectName("replacementEdit");
    // Enter in the replacement field adds the pair just as the Add button does.
    connect(replacementEdit, &QLineEdit::returnPressed, this, &WordReplaceEditor::addButtonClicked);
    auto buttons = new QGridLayout();
    const std::pair<QPushButton**, const char*> made[] = {
        {&addButton, "Add"}, {&replaceButton, "Replace"}, {&clearButton, "Clear"}, {&findButton, "Find"}, {&removeSelectedButton, "Remove Selected"}};
    int column = 0;
    // Three buttons to a grid row: indexes 0 to 2 put Add, Replace and Clear on row 0, and 3 and 4
    // put Find and Remove Selected on row 1 at columns 0 and 1.
    for (auto [button, caption] : made) {
        *button = new QPushButton(caption, panel_);
        buttons->addWidget(*button, column / 3, column % 3);
        ++column;
    }
    connect(addButton, &QPushButton::clicked, this, &WordReplaceEditor::addButtonClicked);
    connect(replaceButton, &QPushButton::clicked, this, &WordReplaceEditor::replaceButtonClicked);
    connect(removeSelectedButton, &QPushButton::clicked, this, &WordReplaceEditor::removeSelectedButtonClicked);
    connect(clearButton, &QPushButton::clicked, this, &WordReplaceEditor::clearButtonClicked);
    connect(findButton, &QPushButton::clicked, this, &WordReplaceEditor::findButtonClicked);
    auto panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(0, 26, 0, 0);   // the two fields sit above the buttons, placed by hand
    panelLayout->addLayout(buttons);
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the list all the extra height, and the panel keeps its own height.
    layout->addWidget(pairList, 1);
    layout->addWidget(panel_);
}

bool WordReplaceEditor::loadAndShow()
{
    QStringList library;
    QString inPart;
    // On failure the user is told where the library was expected and the editor stays hidden; a
    // non-empty inPart means the file was read only in part.
    if (!LoadWordLibrary(app_.state.DataFolder, app_.state.ProgramFolder, library, &inPart)) {
        app_.dialogs().showInfo("Cannot Locate Library..\n\n" + app_.state.ProgramFolder + WordLibraryName);
        return false;
    }
    // Set before any edit can happen, so every later save sees it and refuses to write.
    readInPart_ = !inPart.isEmpty();
    if (readInPart_) app_.fileReadInPart("Word Replace library", inPart, MaxWordLibrarySize);
    // Cleared first so that loading again does not append the library a second time.
    pairList->clear();
    pairList->addItems(library);
    show();
    showCount();
    return true;
}

QStringList WordReplaceEditor::entries() const
{
    QStringList lines;
    // Rows in list order, the order in which save writes them as lines.
    for (int i = 0; i < pairList->count(); ++i) lines << pairList->item(i)->text();
    return lines;
}

void WordReplaceEditor::showCount()
{
    setWindowTitle("Word Replace Library. Count: " + IntToText(pairList->count() - 1));
}

void WordReplaceEditor::save()
{
    if (readInPart_)   // written back, the rest of it would be lost
        return app_.dialogs().showInfo("Cannot write " + app_.state.DataFolder + WordLibraryName +
                                       ": the Word Replace library was read only in part, so it was left as it was.");
    // On a failed write only a message is shown, and the list keeps the edits.
    if (!writeTextLines(app_.state.DataFolder + WordLibraryName, entries()))
        app_.dialogs().showInfo("Cannot write " + app_.state.DataFolder + WordLibraryName + ".");
}

void WordReplaceEditor::addButtonClicked()
{
    // Both fields are needed, and both are lowercased: "Color" and "Colour" are stored as color
    // and colour.
    if (!holdsText(wordEdit) || !holdsText(replacementEdit)) return;
    pairList->addItem(WordEntry(wordEdit->text().toLower(), replacementEdit->text().toLower()));
    pairList->clearSelection();
    // Makes the new last row the current one.
    pairList->setCurrentRow(pairList->count() - 1);
    showCount();
    // The fields are emptied after adding, ready for the next pair.
    clearButtonClicked();
    save();
    wordEdit->setFocus();
}

void WordReplaceEditor::replaceButtonClicked()
{
    QListWidgetItem* selected = pairList->currentItem();
    // Nothing happens unless the current item is also selected, for example after Find has left it
    // unselected.
    if (!holdsText(wordEdit) || !holdsText(replacementEdit) || !selected || !selected->isSelected()) return;
    selected->setText(WordEntry(wordEdit->text().toLower(), replacementEdit->text().toLower()));
    clearButtonClicked();
    save();
}

void WordReplaceEditor::removeSelectedButtonClicked()
{
    if (pairList->count() == 0) return;
    // The fields may hold the text of a row about to be deleted, so they are emptied first.
    clearButtonClicked();
    // Deleting a QListWidgetItem removes it from its list.
    qDeleteAll(pairList->selectedItems());
    // The list is never left empty: removing every row leaves the single pair color to colour.
    if (pairList->count() == 0) pairList->addItem(WordEntry("color", "colour"));
    showCount();
    save();
}

void WordReplaceEditor::clearButtonClicked()
{
    wordEdit->clear();
    replacementEdit->clear();
}

void WordReplaceEditor::findButtonClicked()
{
    if (pairList->count() == 0) return;
    const QString wanted = app_.dialogs().askText("Search..", "Search Library..", QString());
    // An empty answer or a "-1" ends the search with the selection unchanged.
    if (wanted.isEmpty() || wanted == "-1") return;
    for (int i = 0; i < pairList->count(); ++i)
        pairList->item(i)->setSelected(pairList->item(i)->text().contains(wanted, Qt::CaseInsensitive));
}

void WordReplaceEditor::pairListClicked()
{
    // With no current row there is nothing to copy into the fields.
    if (!pairList->currentItem()) return;
    const QStringList f = SplitFields(pairList->currentItem()->text(), 1);
    wordEdit->setText(f[0]);
    replacementEdit->setText(f[1]);
}

void WordReplaceEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    showCount();
    // Places the edits once the panel has its size at showing; resizeEvent does not use its
    // argument, so nullptr serves.
    resizeEvent(nullptr);
}

void WordReplaceEditor::resizeEvent(QResizeEvent*)
{
    // Each edit gets half the panel: a 300-pixel panel gives two 150-pixel edits, 22 high at y 2,
    // inside the 26-pixel top margin.
    const int half = panel_->contentsRect().width() / 2;
    wordEdit->setGeometry(0, 2, half, 22);
    replacementEdit->setGeometry(half, 2, half, 22);
}
