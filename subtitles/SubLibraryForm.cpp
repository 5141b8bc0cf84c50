/*
 * Edits the Word Replace library as a list of word and replacement entries. PairDelegate draws
 * each entry with the word on the left, an arrow at the middle and the replacement on the right.
 * AddtoLibrary1Click fills the list through LoadWordLibrary and shows the form. Clicking an entry
 * copies its two fields into the edit boxes. Add, Replace and Remove Selected change the list and
 * then rewrite the whole library file in the data folder. The two edit boxes are placed by hand
 * above the button grid each time the form is shown or resized.
 */
#include "subtitles/SubLibraryForm.h"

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
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        // The first field is the word, drawn 1 pixel in from the left edge. The second field is
        // the replacement, right-aligned 4 pixels in from the right edge.
        const QStringList f = SplitFields(index.data().toString(), 1);
        const QRect r = option.rect;
        const int width = r.width();
        painter->drawText(r.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, f[0]);
        // The arrow starts at the row's middle, so in a 300-pixel row it begins 150 pixels in.
        painter->drawText(QRect(r.left() + width / 2, r.top(), width / 2, r.height()), Qt::AlignLeft | Qt::AlignTop, "-->");
        painter->drawText(QRect(r.left(), r.top(), width - 4, r.height()), Qt::AlignRight | Qt::AlignTop, f[1]);
        painter->restore();
    }
};

// Text made only of whitespace counts as empty, so a field holding only spaces blocks Add and
// Replace.
bool holdsText(const QLineEdit* edit) { return !edit->text().trimmed().isEmpty(); }

} // namespace

TSubLibraryForm::TSubLibraryForm(Moravelle& app)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), app_(app)
{
    setObjectName("SubLibraryForm");
    setWindowTitle("Edit Word Replace Library");
    setGeometry(0, 0, 284, 412);
    setMinimumSize(300, 350);
    setMaximumSize(450, 450);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setItemDelegate(new PairDelegate(ListBox1));
    ListBox1->setUniformItemSizes(true);
    connect(ListBox1, &QListWidget::itemClicked, this, &TSubLibraryForm::ListBox1Click);
    panel_ = new QWidget(this);
    Edit1 = new QLineEdit(panel_);
    Edit1->setObjectName("Edit1");
    Edit2 = new QLineEdit(panel_);
    Edit2->setObjectName("Edit2");
    // Pressing Enter in the replacement field adds the pair, just as the Add button does.
    connect(Edit2, &QLineEdit::returnPressed, this, &TSubLibraryForm::Button1Click);
    auto buttons = new QGridLayout();
    const std::pair<QPushButton**, const char*> made[] = {
        {&Button1, "Add"}, {&Button2, "Replace"}, {&Button4, "Clear"}, {&Button5, "Find"}, {&Button3, "Remove Selected"}};
    int column = 0;
    for (auto [button, caption] : made) {
        *button = new QPushButton(caption, panel_);
        // Five buttons go in rows of three: Add, Replace and Clear on the first row, then Find and
        // Remove Selected on the second.
        buttons->addWidget(*button, column / 3, column % 3);
        ++column;
    }
    connect(Button1, &QPushButton::clicked, this, &TSubLibraryForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TSubLibraryForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TSubLibraryForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TSubLibraryForm::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TSubLibraryForm::Button5Click);
    auto panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(0, 26, 0, 0);   // the two fields sit above the buttons, placed by hand
    panelLayout->addLayout(buttons);
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(panel_);
}

bool TSubLibraryForm::AddtoLibrary1Click()
{
    QStringList library;
    // A failed load returns before the list is touched, so the list keeps its rows and the form is
    // not shown.
    if (!LoadWordLibrary(app_.state.DataFolder, app_.state.ProgramFolder, library)) {
        app_.dialogs().showInfo("Cannot Locate Library..\n\n" + app_.state.ProgramFolder + WordLibraryName);
        return false;
    }
    // Each load replaces the list's rows rather than merging with them.
    ListBox1->clear();
    ListBox1->addItems(library);
    show();
    showCount();
    return true;
}

QStringList TSubLibraryForm::entries() const
{
    QStringList lines;
    for (int i = 0; i < ListBox1->count(); ++i) lines << ListBox1->item(i)->text();
    return lines;
}

void TSubLibraryForm::showCount()
{
    // The title shows one less than the row count, so 12 rows read as "Count: 11".
    setWindowTitle("Word Replace Library. Count: " + IntToText(ListBox1->count() - 1));
}

void TSubLibraryForm::save()
{
    // Every save writes all rows in list order through entries().
    if (!writeTextLines(app_.state.DataFolder + WordLibraryName, entries()))
        app_.dialogs().showInfo("Cannot write " + app_.state.DataFolder + WordLibraryName + ".");
}

void TSubLibraryForm::Button1Click()
{
    if (!holdsText(Edit1) || !holdsText(Edit2)) return;
    // Both halves are lower-cased before the entry is stored. The new row is appended and becomes
    // the only selected row.
    ListBox1->addItem(WordEntry(Edit1->text().toLower(), Edit2->text().toLower()));
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(ListBox1->count() - 1);
    showCount();
    // The fields are emptied before the save so they are ready for the next pair, and focus then
    // returns to the word field.
    Button4Click();
    save();
    Edit1->setFocus();
}

void TSubLibraryForm::Button2Click()
{
    QListWidgetItem* selected = ListBox1->currentItem();
    // The current item must also be selected. After Find or a Ctrl-click the current row can be
    // unselected, and then nothing is replaced.
    if (!holdsText(Edit1) || !holdsText(Edit2) || !selected || !selected->isSelected()) return;
    selected->setText(WordEntry(Edit1->text().toLower(), Edit2->text().toLower()));
    Button4Click();
    save();
}

void TSubLibraryForm::Button3Click()
{
    if (ListBox1->count() == 0) return;
    Button4Click();
    qDeleteAll(ListBox1->selectedItems());
    // An emptied list gets a default pair back, so the saved library never has zero entries.
    if (ListBox1->count() == 0) ListBox1->addItem(WordEntry("color", "colour"));
    showCount();
    save();
}

void TSubLibraryForm::Button4Click()
{
    Edit1->clear();
    Edit2->clear();
}

void TSubLibraryForm::Button5Click()
{
    if (ListBox1->count() == 0) return;
    const QString wanted = app_.dialogs().askText("Search..", "Search Library..", QString());
    // An empty answer, or "-1" from askText, leaves the selection unchanged.
    if (wanted.isEmpty() || wanted == "-1") return;
    for (int i = 0; i < ListBox1->count(); ++i)
        ListBox1->item(i)->setSelected(ListBox1->item(i)->text().contains(wanted, Qt::CaseInsensitive));
}

void TSubLibraryForm::ListBox1Click()
{
    if (!ListBox1->currentItem()) return;
    const QStringList f = SplitFields(ListBox1->currentItem()->text(), 1);
    Edit1->setText(f[0]);
    Edit2->setText(f[1]);
}

void TSubLibraryForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    showCount();
    // resizeEvent is called by hand so the edit fields get their geometry before any real resize
    // arrives.
    resizeEvent(nullptr);
}

void TSubLibraryForm::resizeEvent(QResizeEvent*)
{
    // The fields fill the 26-pixel band that the panel layout's top margin leaves free, each
    // taking half the width, so a 300-pixel panel gives two 150-pixel fields.
    const int half = panel_->contentsRect().width() / 2;
    Edit1->setGeometry(0, 2, half, 22);
    Edit2->setGeometry(half, 2, half, 22);
}
