#include "library/editor/PlaylistForm.h"
#include "app/Moravelle.h"
#include "platform/Widgets.h"

#include <QAction>
#include <QListWidget>

namespace {
QAction* option(QWidget* owner, const QString& name, const QString& caption, bool checked)
{
    auto action = new QAction(caption, owner);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}
} // namespace

TPlaylistForm::TPlaylistForm(Moravelle& app) : QWidget(nullptr, Qt::Window), app_(app)
{
    setObjectName("PlaylistForm");
    setWindowTitle("Playlist Editor");
    resize(700, 420);
    CatBox = new QListWidget(this);
    CatBox->setObjectName("CatBox");
    CatBox->setGeometry(4, 30, 180, 330);
    Label2 = makeLabel(this, "Label2", QString(), {4, 4, 690, 20}, 12, true);
    Panel4 = new QWidget(this);
    Panel4->setObjectName("Panel4");
    Panel4->setGeometry(0, 365, 700, 55);
    framepos = makeSlider(Panel4, "framepos", Qt::Horizontal, 0, 0, 0, {4, 4, 692, 18});
    Label1 = makeLabel(Panel4, "Label1", "00:00:00", {4, 28, 60, 20});
    Label16 = makeLabel(Panel4, "Label16", ".00", {64, 28, 30, 20});
    Label4 = makeLabel(Panel4, "Label4", "00:00:00", {560, 28, 60, 20});
    Label3 = makeLabel(Panel4, "Label3", "00:00:00", {630, 28, 60, 20});
    IgnoreJump = option(this, "IgnoreJump", "Ignore Jump", false);
    resetElapsed = option(this, "resetElapsed", "Reset Elapsed to Zero after File Viewed", true);
    elapsed = option(this, "elapsed", "Preserve Maximum Elapsed Time", true);
    ClosePlaylist = option(this, "ClosePlaylist", "Close Playlist on Full Screen", true);
}

void TPlaylistForm::CatBoxClick() {}
