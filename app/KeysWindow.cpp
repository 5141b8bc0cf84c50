/*
 * Builds, on first request, one dialog child of the main window. It holds a two-column tree with a
 * bold title row per KeyHelp section and that section's key rows under it. Later requests find
 * that dialog again by object name and bring it forward instead of building another.
 */
#include "app/KeysWindow.h"

#include "app/Keys.h"
#include "app/MainWindow.h"
#include "app/Moravelle.h"

#include <QDialog>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const char* const WindowName = "keysWindow";

QDialog* makeKeysWindow(MainWindow& owner)
{
    auto window = new QDialog(&owner);   // a dialog closes on Esc and stays over the player
    window->setObjectName(WindowName);
    window->setWindowTitle("Keys");   // the desktop adds the program's name
    auto list = new QTreeWidget(window);
    list->setObjectName("keysList");
    list->setColumnCount(2);
    list->setHeaderLabels({"Key or mouse", "What it does"});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    // Neither selection nor focus is taken, so the list is only read.
    list->setFocusPolicy(Qt::NoFocus);
    for (const KeyHelpSection& section : KeyHelp()) {
        auto title = new QTreeWidgetItem(list, {section.title});
        title->setFirstColumnSpanned(true);
        QFont bold = title->font(0);
        bold.setBold(true);
        title->setFont(0, bold);
        for (const auto& [keys, what] : section.rows) new QTreeWidgetItem(title, {keys, what});
    }
    list->expandAll();
    // Expanded once and then fixed, so the sections cannot be collapsed.
    list->setItemsExpandable(false);
    list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    auto layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    window->resize(820, 640);
    return window;
}

} // namespace

// Searches direct children only, by the object name makeKeysWindow sets.
QDialog* KeysWindow(Moravelle& app) { return app.mainWindow->findChild<QDialog*>(WindowName, Qt::FindDirectChildrenOnly); }

void ShowKeysWindow(Moravelle& app)
{
    QDialog* window = KeysWindow(app);
    if (!window) window = makeKeysWindow(*app.mainWindow);
    window->show();
    window->raise();
    window->activateWindow();
}
