// The chapter panel of the playlist editor: the chapter list of the selected file
// with its skip, Add, Cut and Rename buttons, at the file list's bottom right.
#include "app/PlaylistEditor.h"

#include "app/FileList.h"
#include "platform/Icons.h"
#include "platform/Widgets.h"

#include <QFrame>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {
// The panel's size fixes its place: placeChapterPanel puts its bottom right corner on the file
// list viewport's. The list takes 71 of the 92 pixels, and the buttons, 19 pixels high, sit under
// it.
constexpr int PanelWidth = 176, PanelHeight = 92, ListHeight = 71;
}

void PlaylistEditor::buildChapterPanel()
{
    // The panel is a child of FileBox rather than of a layout, so it floats over the file list's
    // rows and keeps no place of its own until placeChapterPanel moves it.
    ChapPanel = new QFrame(FileBox);
    ChapPanel->setObjectName("ChapPanel");
    ChapPanel->setFrameShape(QFrame::Box);
    ChapPanel->setLineWidth(1);
    QPalette white = ChapPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {   // disabled buttons stay grey
        white.setColor(group, QPalette::WindowText, Qt::black);
        white.setColor(group, QPalette::ButtonText, Qt::black);
    }
    ChapPanel->setPalette(white);
    ChapPanel->setAutoFillBackground(true);
    ChapPanel->resize(PanelWidth, PanelHeight);

    ChapBox = new QListWidget(ChapPanel);
    ChapBox->setObjectName("ChapBox");
    // Inset by one pixel on every side so that the panel's one-pixel box frame stays visible
    // around the list.
    ChapBox->setGeometry(1, 1, PanelWidth - 2, ListHeight);
    ChapBox->setFrameShape(QFrame::NoFrame);
    ChapBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ChapBox->setUniformItemSizes(true);
    ChapBox->setItemDelegate(new ChapterRowDelegate(ChapBox));
    ChapBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(ChapBox, &QListWidget::itemClicked, this, &PlaylistEditor::ChapBoxClicked);
    connect(ChapBox, &QListWidget::itemDoubleClicked, this, &PlaylistEditor::ChapBoxDoubleClicked);

    // The button row starts one pixel under the list, at 1 + 71 = 72.
    const int y = ListHeight + 1;
    skipFromHereButton = makeToolButton(ChapPanel, "skipFromHereButton", Icon("skip-from", Qt::darkRed), "Skip From Here");
    skipToHereButton = makeToolButton(ChapPanel, "skipToHereButton", Icon("skip-to", Qt::darkRed), "Skip Until Here");
    skipFromHereButton->move(2, y);
    skipToHereButton->move(23, y);
    // skipMarkButtonClicked is told false for a skip from here and true for a skip until here.
    connect(skipFromHereButton, &QToolButton::clicked, this, [this] { skipMarkButtonClicked(false); });
    connect(skipToHereButton, &QToolButton::clicked, this, [this] { skipMarkButtonClicked(true); });
    // The three push buttons follow the two tool buttons at x 2 and 23: Add spans 46 to 86, Cut 88
    // to 126 and Rename 128 to 174, inside the 176-pixel panel.
    auto button = [this, y](const char* name, const char* caption, int x, int width) {
        auto made = new QPushButton(caption, ChapPanel);
        made->setObjectName(name);
        made->setGeometry(x, y, width, 19);
        made->setFocusPolicy(Qt::TabFocus);   // a click leaves the keys in the lists
        return made;
    };
    addChapterButton = button("addChapterButton", "Add", 46, 40);
    cutChapterButton = button("cutChapterButton", "Cut", 88, 38);
    renameChapterButton = button("renameChapterButton", "Rename", 128, 46);
    connect(addChapterButton, &QPushButton::clicked, this, &PlaylistEditor::addChapterButtonClicked);
    connect(cutChapterButton, &QPushButton::clicked, this, &PlaylistEditor::cutChapterButtonClicked);
    connect(renameChapterButton, &QPushButton::clicked, this, &PlaylistEditor::renameChapterButtonClicked);
    ChapPanel->hide();
}

void PlaylistEditor::placeChapterPanel()
{
    // The viewport's geometry is in FileBox's coordinates, the same ones the panel is moved in
    // since FileBox is its parent. Its right and bottom edges, less the panel's size, put the
    // panel in the viewport's bottom right corner.
    const QWidget* list = FileBox->viewport();
    ChapPanel->move(list->x() + list->width() - PanelWidth, list->y() + list->height() - PanelHeight);
    // raise keeps the panel in front of FileBox's other children, including any made after it.
    ChapPanel->raise();
}
