// The player without a mouse and through a screen reader: the words read for figures and rows,
// the accessibility tree of every window, and a walk with the keyboard alone.
#include "app/AudioControls.h"
#include "app/FileList.h"
#include "app/MainWindow.h"
#include "app/PlaylistEditor.h"
#include "app/VideoControls.h"
#include "app/message/MessageDialog.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "library/SpokenText.h"
#include "platform/PictureButton.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(SpokenText, DurationsAndPositionsReadAsAPersonSaysThem)
{
    const struct { qint64 seconds; const char* spoken; const char* clock; } cases[] = {
        {0, "0 seconds", "0:00"},
        {1, "1 second", "0:01"},
        {80, "1 minute 20 seconds", "1:20"},
        {754, "12 minutes 34 seconds", "12:34"},
        {2520, "42 minutes", "42:00"},
        {3600, "1 hour", "1:00:00"},
        {3907, "1 hour 5 minutes", "1:05:07"},
        {7260, "2 hours 1 minute", "2:01:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpokenDuration(c.seconds), c.spoken) << c.seconds;
        EXPECT_EQ(ShortClock(c.seconds), c.clock) << c.seconds;
    }
    EXPECT_EQ(SpokenPosition(80, 2520), "1 minute 20 seconds of 42 minutes");
    EXPECT_EQ(SpokenPosition(80, 0), "1 minute 20 seconds") << "nothing loaded: no length to name";
}

TEST(SpokenText, AFileRowReadsAsASentenceNotAsItsRecord)
{
    const QString folder = "/films/";
    const auto record = [&](const QString& name, const QString& views, const QString& elapsed, const QString& duration,
                            const QString& stamp, std::function<void(QStringList&)> more = {}) {
        QStringList f = SplitRecord(TestRecord(stamp, folder + name, elapsed, duration, "Series", {}, views));
        if (more) more(f);
        return JoinRecord(f);
    };
    const QString imported = "12340101000000";
    FileRowContext context;
    context.currentFile = folder + "Playing.mkv";
    context.fileExists = [](const QString& file) { return !file.contains("Gone"); };
    const struct { QString line; const char* sentence; } cases[] = {
        {record("Episode 3.mkv", "2", "75400", "00:42:10", imported), "Episode 3.mkv, watched twice, stopped at 12:34, 29 percent in, duration 42:10"},
        {record("Pilot.mkv", "1", "0", "no duration", "20260314150926"),
         "Pilot.mkv, watched once, duration unknown, last played 14 March 2026"},
        {record("New.avi", "0", "0", "01:05:00", imported), "New.avi, not watched yet, duration 1:05:00"},
        {record("Playing.mkv", "7", "366000", "01:30:00", "20261201080000"),
         "Playing.mkv, playing, watched 7 times, stopped at 1:01:00, 67 percent in, duration 1:30:00, last played 1 December 2026"},
        {record("Gone.mp4", "3", "0", "00:03:00", imported,
                [](QStringList& f) {
                    f[Field::Chapters] = "x";
                    f[Field::Subtitle] = "1";
                    f[Field::Link] = LinkMark + QString("next.mp4");
                }),
         "Gone.mp4, missing, watched 3 times, duration 3:00, with chapters, with subtitles, linked to the next file"},
        {record("Named.mkv", "1", "0", "00:10:00", imported, [](QStringList& f) { f[Field::Pseudonym] = "The Wedding"; }),
         "The Wedding, watched once, duration 10:00"},
        // Watched: the position at the end says nothing more; a new viewing of a file seen to its end says how far it is.
        {record("Finale.mkv", "1", "252000", "00:42:10", imported), "Finale.mkv, watched once, seen to the end, duration 42:10"},
        {record("Rewatched.mkv", "4", "30000", "00:10:00", imported, [](QStringList& f) { f[Field::WatchedMark] = "1"; }),
         "Rewatched.mkv, watched 4 times, seen to the end, stopped at 5:00, 50 percent in, duration 10:00"},
        {record("Live.ts", "1", "30000", "no duration", imported), "Live.ts, watched once, stopped at 5:00, duration unknown"},
    };
    for (const auto& c : cases) EXPECT_EQ(SpokenFileRow(c.line, context), c.sentence);
    EXPECT_EQ(SpokenEntry(EntryLine("Films", "0", "0")), "Films, playlist");
    EXPECT_EQ(SpokenEntry(EntryLine("Series", "f", "0")), "Series, folder");
}

TEST(SpokenText, TheEffectBarsReadTheirValuesInWords)
{
    EXPECT_EQ(SpokenVolume(300, false), "75 percent");
    EXPECT_EQ(SpokenVolume(300, true), "muted");
    EXPECT_EQ(SpokenBalance(0), "centre");
    EXPECT_EQ(SpokenBalance(-20), "20 to the left");
    EXPECT_EQ(SpokenBalance(35), "35 to the right");
    EXPECT_EQ(SpokenSpeed(15), "1.5 times");
    EXPECT_EQ(SpokenGain(20), "+20");
    EXPECT_EQ(SpokenGain(-35), "-35");
}

// Whether a reads before b, left to right and top to bottom: the parts of their closest common container
// that hold them are compared, so a pane is read to its end before the pane beside it.
bool readsBefore(const QWidget* a, const QWidget* b)
{
    if (a->isAncestorOf(b)) return true;
    if (b->isAncestorOf(a)) return false;
    const QWidget* holderOfA = a;
    while (!holderOfA->parentWidget()->isAncestorOf(b)) holderOfA = holderOfA->parentWidget();
    const QWidget* holderOfB = b;
    while (holderOfB->parentWidget() != holderOfA->parentWidget()) holderOfB = holderOfB->parentWidget();
    const QRect ra = holderOfA->geometry(), rb = holderOfB->geometry();
    const bool sameRow = ra.top() <= rb.bottom() && rb.top() <= ra.bottom();
    return sameRow ? ra.left() < rb.left() : ra.top() < rb.top();
}

QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString(widget->metaObject()->className()) : widget->objectName();
}

// What Tab reaches in a window: controls that take Tab, can be seen and are enabled.
QList<QWidget*> tabStopsOf(QWidget& window)
{
    QList<QWidget*> stops;
    for (QWidget* child : window.findChildren<QWidget*>())
        if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(&window) && child->isEnabled() && !child->isWindow())
            stops << child;
    return stops;
}

// The role a screen reader should hear for a control of this kind.
QAccessible::Role expectedRole(QObject* object)
{
    if (qobject_cast<QAbstractSlider*>(object)) return QAccessible::Slider;
    if (qobject_cast<QCheckBox*>(object)) return QAccessible::CheckBox;
    if (qobject_cast<QLineEdit*>(object)) return QAccessible::EditableText;
    if (qobject_cast<QAbstractItemView*>(object)) return QAccessible::List;
    return QAccessible::Button;   // buttons, and the labels that act as buttons
}

class KeyboardAlone : public testing::Test {
protected:
    TestPlayer t;
    QString film;
    MainWindow& form() { return *t.app->mainWindow; }
    PlaylistEditor& editor() { return *t.app->playlistEditor; }
    void SetUp() override
    {
        t.ticks(1);
        t.player.durationMs = 2520000;   // 42 minutes
        film = t.makeFile("film.mkv");
        t.state().PendingFile = film;
        t.ticks(6);
        ASSERT_TRUE(t.state().FileLoaded);
    }
    void key(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(to, Qt::Key(key), modifiers);
    }
    // Tab from the window's focus until it comes round again; the controls in the order reached.
    QList<QWidget*> tabRound(QWidget& window)
    {
        QList<QWidget*> reached;
        QWidget* start = window.focusWidget();
        for (int step = 0; step < 200; ++step) {
            key(window.focusWidget(), Qt::Key_Tab);
            QWidget* now = window.focusWidget();
            if (now == start) break;
            reached << now;
        }
        return reached;
    }
    // Every control of the window is reached once, in reading order from `first`.
    void expectReadingOrder(QWidget& window, QWidget* first)
    {
        first->setFocus();
        QList<QWidget*> round = tabRound(window);
        round.prepend(first);
        round.removeAll(&window);   // the main window itself is the picture's stop
        QStringList names;
        for (const QWidget* control : round) names << nameOf(control);
        SCOPED_TRACE(names.join(' ').toStdString());
        for (QWidget* stop : tabStopsOf(window))
            EXPECT_EQ(round.count(stop), 1) << nameOf(stop).toStdString() << " reached once";
        for (int i = 0; i < round.size(); ++i)
            for (int j = i + 1; j < round.size(); ++j)
                EXPECT_TRUE(readsBefore(round[i], round[j]))
                    << nameOf(round[i]).toStdString() << " before " << nameOf(round[j]).toStdString();
    }
};

TEST_F(KeyboardAlone, EveryControlOfEachWindowIsNamedWithItsRoleAndTheBarsReadTheirValues)
{
    form().playlistButtonClicked();
    for (QWidget* subtitles : std::initializer_list<QWidget*>{form().subtitlesIcon, form().FontSizeBar, editor().subtitlesIcon,
                                                             editor().FontSizeBar})
        subtitles->show();   // as with subtitles loaded
    t.app->audioControls->bringUp();
    t.app->videoControls->bringUp();
    for (QWidget* window : std::initializer_list<QWidget*>{&form(), &editor(), t.app->audioControls.get(),
                                                           t.app->videoControls.get()}) {
        QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(top, nullptr);
        EXPECT_FALSE(top->text(QAccessible::Name).isEmpty()) << nameOf(window).toStdString();
        QList<QAccessibleInterface*> open = {top};
        int controls = 0;
        while (!open.isEmpty()) {
            QAccessibleInterface* node = open.takeLast();
            for (int i = 0; i < node->childCount(); ++i)
                if (QAccessibleInterface* child = node->child(i); child && qobject_cast<QWidget*>(child->object()))
                    open << child;
            if (node == top) continue;
            const QAccessibleActionInterface* actions = node->actionInterface();
            const bool presses = actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
            if ((!node->state().focusable && !presses) || node->state().invisible) continue;
            ++controls;
            const std::string control = nameOf(static_cast<QWidget*>(node->object())).toStdString();
            EXPECT_FALSE(node->text(QAccessible::Name).isEmpty()) << control << " in " << nameOf(window).toStdString();
            EXPECT_EQ(node->role(), expectedRole(node->object())) << control;
            if (node->role() == QAccessible::Slider) {
                EXPECT_NE(node->valueInterface(), nullptr) << control;
                EXPECT_FALSE(node->text(QAccessible::Value).isEmpty()) << control;
                EXPECT_EQ(node->text(QAccessible::Description), node->text(QAccessible::Value)) << control << ": read aloud";
            }
        }
        EXPECT_GT(controls, 8) << nameOf(window).toStdString();
    }

    // The bars say where they stand in words.
    form().framepos->setValue(8000);
    QAccessibleInterface* position = QAccessible::queryAccessibleInterface(form().framepos);
    EXPECT_EQ(position->text(QAccessible::Name), "Position");
    EXPECT_EQ(position->text(QAccessible::Value), "1 minute 20 seconds of 42 minutes");
    form().VolBar->setValue(300);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form().VolBar)->text(QAccessible::Value), "75 percent");
    QAccessibleInterface* band = QAccessible::queryAccessibleInterface(t.app->audioControls->bandSliders[0]);
    EXPECT_EQ(band->text(QAccessible::Name), "60 Hz");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form().playButton)->text(QAccessible::Name), "Play");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form().nextButton)->text(QAccessible::Name), "Next file in playlist");

    // A screen reader's press on the mute mark mutes, as a click does.
    QAccessibleInterface* mute = QAccessible::queryAccessibleInterface(form().muteLabel);
    ASSERT_NE(mute->actionInterface(), nullptr);
    mute->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(t.state().Muted);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form().VolBar)->text(QAccessible::Value), "muted");

    // A file row reads as a sentence. Unless a screen reader is reading, Qt tells the list's interface of no new rows:
    // it is made again, as a screen reader starting now would find it.
    editor().FileModel->setLines({TestRecord("12340101000000", t.makeFile("Episode 3.mkv"), "75400", "00:42:10", "Series", {}, "2")});
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(editor().FileBox)));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(editor().FileBox);
    QStringList rows;
    for (int i = 0; i < list->childCount(); ++i)
        if (list->child(i)->role() == QAccessible::ListItem) rows << list->child(i)->text(QAccessible::Name);
    EXPECT_EQ(rows, QStringList{"Episode 3.mkv, watched twice, stopped at 12:34, 29 percent in, duration 42:10"});
}

TEST_F(KeyboardAlone, TabWalksTheMainWindowTheEditorAndTheEffectsWindowsInReadingOrder)
{
    {
        SCOPED_TRACE("main window");
        form().setFocus();
        const QList<QWidget*> round = tabRound(form());
        ASSERT_FALSE(round.isEmpty());
        EXPECT_EQ(round.first(), form().lockButton) << "the first Tab from the picture";
        EXPECT_EQ(form().focusWidget(), &form()) << "Tab comes round to the picture";
        expectReadingOrder(form(), form().lockButton);
    }
    form().subtitlesIcon->show();   // with subtitles loaded, their icon and size bar join in
    form().FontSizeBar->show();
    {
        SCOPED_TRACE("main window with subtitles");
        expectReadingOrder(form(), form().lockButton);
    }
    form().playlistButtonClicked();
    {
        SCOPED_TRACE("editor");
        EXPECT_EQ(editor().focusWidget(), editor().FileBox) << "the editor opens on its files";
        expectReadingOrder(editor(), editor().searchLibraryButton);
    }
    const std::pair<ControlsWindow*, QWidget*> effects[] = {{t.app->audioControls.get(), t.app->audioControls->equaliserLabel},
                                                            {t.app->videoControls.get(), t.app->videoControls->closeButton}};
    for (const auto& [window, first] : effects) {
        SCOPED_TRACE(nameOf(window).toStdString());
        window->bringUp();
        expectReadingOrder(*window, first);
    }
}

TEST_F(KeyboardAlone, SpaceAndEnterPressTheFocusedButtonArrowsMoveTheFocusedBarAndEscGoesBackToThePicture)
{
    // With the picture in focus Space pauses, as always.
    form().setFocus();
    key(&form(), Qt::Key_Space);
    ASSERT_TRUE(t.state().Paused);

    // Tabbed onto Play, Space plays instead of pausing again.
    form().playButton->setFocus();
    key(form().playButton, Qt::Key_Space);
    EXPECT_FALSE(t.state().Paused);
    EXPECT_TRUE(t.player.calls.contains("resume()"));
    EXPECT_EQ(form().focusWidget(), form().playButton);

    // Enter on Stop stops; Space on Play then starts the file again.
    form().stopButton->setFocus();
    key(form().stopButton, Qt::Key_Return);
    EXPECT_FALSE(t.state().FileLoaded);
    form().playButton->setFocus();
    key(form().playButton, Qt::Key_Space);
    EXPECT_EQ(t.state().PendingFile, film);
    t.ticks(6);
    ASSERT_TRUE(t.state().FileLoaded);

    // The arrows move the focused volume bar by the volume keys' step, with its notice, and the keys stay there.
    form().VolBar->setValue(200);
    t.state().Volume = 200;
    form().VolBar->setFocus();
    key(form().VolBar, Qt::Key_Right);
    key(form().VolBar, Qt::Key_Right);
    EXPECT_EQ(t.state().Volume, 220);
    EXPECT_EQ(editor().VolBar->value(), 220);
    EXPECT_EQ(t.player.callsTo("setVolume(").last(), "setVolume(0, 820)");
    EXPECT_EQ(form().focusWidget(), form().VolBar) << "the notice leaves the keys on the bar";
    key(form().VolBar, Qt::Key_Left);
    EXPECT_EQ(t.state().Volume, 210);

    // The focused position bar seeks five seconds a step, a minute a page.
    t.player.positionMs = 60000;
    form().framepos->setValue(6000);
    form().framepos->setFocus();
    key(form().framepos, Qt::Key_Right);
    EXPECT_EQ(t.player.callsTo("setPosition(").last(), "setPosition(65000)");
    key(form().framepos, Qt::Key_PageUp);
    EXPECT_EQ(t.player.callsTo("setPosition(").last(), "setPosition(125000)");
    EXPECT_EQ(t.state().FileLoaded, true);

    // Esc gives the keys back to the picture without going full screen; there Space pauses again.
    const QRect before = form().geometry();
    key(form().framepos, Qt::Key_Escape);
    EXPECT_EQ(form().focusWidget(), &form());
    EXPECT_EQ(form().geometry(), before);
    key(&form(), Qt::Key_Space);
    EXPECT_TRUE(t.state().Paused);

    // A click on the picture takes the keys back too.
    form().nextButton->setFocus();
    t.player.raiseMouseDown(Qt::LeftButton, 10, 10);
    EXPECT_EQ(form().focusWidget(), &form());

    // A label that acts as a button is pressed by the keys: the mute mark.
    form().muteLabel->setFocus();
    key(form().muteLabel, Qt::Key_Space);
    EXPECT_TRUE(t.state().Muted);
    key(form().muteLabel, Qt::Key_Return);
    EXPECT_FALSE(t.state().Muted);
}

TEST_F(KeyboardAlone, TheProgramsOwnQuestionIsAnsweredByTheFocusedPictureButton)
{
    MessageDialog& dialog = t.app->messageDialog();
    dialog.prepare("Sure?", "The question's text.");
    for (const auto& [button, name] : {std::pair{dialog.yesButton, "Yes"}, std::pair{dialog.noButton, "No"}}) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(button);
        EXPECT_EQ(read->text(QAccessible::Name), name);
        EXPECT_EQ(read->role(), QAccessible::Button);
    }
    dialog.yesButton->setFocus();
    key(dialog.yesButton, Qt::Key_Tab);
    EXPECT_EQ(dialog.focusWidget(), dialog.noButton);
    key(dialog.noButton, Qt::Key_Return);
    EXPECT_EQ(dialog.Answer, 0) << "Enter on No is No, though Enter elsewhere means Yes";
    EXPECT_EQ(dialog.result(), 0);
    dialog.yesButton->setFocus();
    key(dialog.yesButton, Qt::Key_Space);
    EXPECT_EQ(dialog.Answer, 1);
}

TEST_F(KeyboardAlone, ShiftF10AndTheMenuKeyOpenTheMenuWhereArrowsAndEnterRunItsCommands)
{
    // F10 keeps the video controls.
    key(&form(), Qt::Key_F10);
    EXPECT_TRUE(t.app->videoControls->isVisible());
    EXPECT_FALSE(form().mainMenu->isVisible());
    t.app->videoControls->hide();

    for (const auto& [menuKey, modifiers] : {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
        SCOPED_TRACE(QKeySequence(menuKey | modifiers).toString().toStdString());
        editor().hide();
        key(&form(), menuKey, modifiers);
        ASSERT_TRUE(form().mainMenu->isVisible());
        EXPECT_EQ(form().mainMenu->activeAction(), form().openFileAction) << "the first item is chosen at once";
        const QRect picture(form().MediaPanel->mapToGlobal(QPoint(0, 0)), form().MediaPanel->size());
        EXPECT_TRUE(form().mainMenu->geometry().intersects(picture)) << "over the picture";
        key(form().mainMenu, Qt::Key_Down);
        EXPECT_EQ(form().mainMenu->activeAction(), form().playlistEditorAction);
        key(form().mainMenu, Qt::Key_Return);
        EXPECT_FALSE(form().mainMenu->isVisible());
        EXPECT_TRUE(editor().isVisible()) << "Enter ran Playlist Editor";
    }

    // A submenu opens with Right: Aspect Ratio, then its second item.
    key(&form(), Qt::Key_Menu);
    for (int i = 0; i < 3; ++i) key(form().mainMenu, Qt::Key_Down);
    ASSERT_NE(form().mainMenu->activeAction()->menu(), nullptr);
    key(form().mainMenu, Qt::Key_Right);
    QWidget* aspect = QApplication::activePopupWidget();
    ASSERT_NE(aspect, form().mainMenu);
    key(aspect, Qt::Key_Down);
    key(aspect, Qt::Key_Return);
    EXPECT_EQ(t.state().AspectMode, 1) << "4x3 chosen by the keys";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
