// Controls that lie side by side: each takes the clicks on its own area, shows whole or not at all
// at every window width, and the file list's header stands over the columns its rows are drawn in.
#include "app/AudioControls.h"
#include "app/FileList.h"
#include "app/MainWindow.h"
#include "app/PlaylistEditor.h"
#include "app/flash/NoticeWindow.h"
#include "platform/Panel.h"
#include "platform/ShadowLabel.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QSlider>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The visible controls of a panel whose areas overlap or leave the panel, as "a / b" and "a outside".
QStringList CoveredControls(const QWidget& panel)
{
    QList<const QWidget*> shown;
    for (const QWidget* child : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(&panel)) shown << child;
    QStringList faults;
    for (int i = 0; i < shown.size(); ++i) {
        if (!panel.rect().contains(shown[i]->geometry())) faults << shown[i]->objectName() + " outside";
        for (int j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                faults << shown[i]->objectName() + " / " + shown[j]->objectName();
    }
    return faults;
}

// Visible labels whose text is wider than the label: drawn in part.
QStringList CutLabels(const QWidget& panel)
{
    QStringList cut;
    for (const QLabel* label : panel.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->isVisibleTo(&panel) && label->fontMetrics().horizontalAdvance(label->text()) > label->width())
            cut << label->objectName();
    return cut;
}

// Where ink begins and ends along a band of rows in a picture, runs closer than `joins` pixels taken as one.
QList<std::pair<int, int>> InkRuns(const QImage& picture, int top, int bottom, int from, QRgb background, int joins = 4)
{
    QList<std::pair<int, int>> runs;
    for (int x = from; x < picture.width(); ++x) {
        bool ink = false;
        for (int y = top; y < bottom && !ink; ++y) ink = picture.pixel(x, y) != background;
        if (!ink) continue;
        if (!runs.isEmpty() && x - runs.last().second <= joins) runs.last().second = x;
        else runs.append({x, x});
    }
    return runs;
}

class ControlPlaces : public testing::Test {
protected:
    TestPlayer t;
    MainWindow& form() { return *t.app->mainWindow; }
    PlaylistEditor& editor() { return *t.app->playlistEditor; }
    void SetUp() override
    {
        t.ticks(1);
        editor().show();
    }
    // Clicks a panel at a point as the mouse does: the control found there gets the press.
    QWidget* clickAt(QWidget* panel, const QPoint& at, Qt::MouseButton button)
    {
        QWidget* hit = panel->childAt(at);
        if (!hit) return nullptr;
        QTest::mouseClick(hit, button, {}, hit->mapFrom(panel, at));
        if (button == Qt::RightButton) {
            QContextMenuEvent menu(QContextMenuEvent::Mouse, hit->mapFrom(panel, at), panel->mapToGlobal(at));
            QApplication::sendEvent(hit, &menu);
        }
        return hit;
    }
};

TEST_F(ControlPlaces, TheSpeakerTheMuteMarkAndTheVolumeBarEachTakeTheirOwnClicks)
{
    struct Window {
        const char* name;
        QWidget* panel;
        QToolButton* speaker;
        QLabel* mute;
        QSlider* volume;
    };
    const Window windows[] = {
        {"main window", form().controlPanel, form().audioEffectsIcon, form().muteLabel, form().VolBar},
        {"editor", editor().controlPanel, editor().audioEffectsIcon, editor().muteLabel, editor().VolBar},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        EXPECT_FALSE(w.mute->geometry().intersects(w.speaker->geometry()));
        EXPECT_FALSE(w.mute->geometry().intersects(w.volume->geometry()));
        const bool effectsBefore = t.player.audioEffects;
        EXPECT_EQ(clickAt(w.panel, w.speaker->geometry().center(), Qt::LeftButton), w.speaker);
        EXPECT_NE(t.player.audioEffects, effectsBefore) << "the speaker switches the audio effects";
        EXPECT_EQ(form().muteLabel->text(), "") << "and does not mute";
        // A click one pixel inside each edge of the speaker is the speaker's.
        const QRect speaker = w.speaker->geometry();
        for (const QPoint& edge : {speaker.topLeft(), speaker.topRight(), speaker.bottomLeft(), speaker.bottomRight()})
            EXPECT_EQ(w.panel->childAt(edge), w.speaker) << edge.x() << "," << edge.y();

        EXPECT_EQ(clickAt(w.panel, w.mute->geometry().center(), Qt::LeftButton), w.mute);
        EXPECT_EQ(w.mute->text(), "X") << "the mark's own place mutes";
        EXPECT_EQ(t.app->noticeWindow->FlashLabel->text(), "Mute");
        clickAt(w.panel, w.mute->geometry().center(), Qt::LeftButton);
        EXPECT_EQ(w.mute->text(), "");
    }

    // A right click on the speaker: the main window's opens the audio controls, the editor's its menu.
    clickAt(form().controlPanel, form().audioEffectsIcon->geometry().center(), Qt::RightButton);
    EXPECT_TRUE(t.app->audioControls->isVisible());
    EXPECT_EQ(form().muteLabel->text(), "");
    clickAt(editor().controlPanel, editor().audioEffectsIcon->geometry().center(), Qt::RightButton);
    EXPECT_TRUE(editor().audioEffectsMenu->isVisible()) << "the per-file audio effects menu";
    editor().audioEffectsMenu->hide();
    EXPECT_EQ(editor().muteLabel->text(), "");
}

TEST_F(ControlPlaces, TimeLabelsShowWholeBesideTheirNeighboursAtEveryWidth)
{
    for (QWidget* subtitleControl : std::initializer_list<QWidget*>{form().subtitlesIcon, form().FontSizeBar, form().FontSizeLabel,
                                                                    editor().subtitlesIcon, editor().FontSizeBar,
                                                                    editor().FontSizeLabel})
        subtitleControl->show();   // as with a subtitle file
    for (QLabel* time : {form().elapsedLabel, form().durationLabel, form().remainingTimeLabel, editor().elapsedLabel,
                         editor().durationLabel, editor().remainingTimeLabel})
        time->setText("00:00:00");

    // 447 is what fitting the window to a 4:3 film gives; 714 the design.
    for (int width : {447, 470, 500, 530, 560, 590, 620, 660, 714, 900, 1280}) {
        SCOPED_TRACE(width);
        form().resize(width, form().height());
        editor().resize(width, editor().height());
        for (const QWidget* panel : {form().controlPanel, editor().controlPanel}) {
            SCOPED_TRACE(panel->window()->objectName().toStdString());
            EXPECT_EQ(CoveredControls(*panel), QStringList());
            EXPECT_EQ(CutLabels(*panel), QStringList());
        }
        if (width >= 560) {
            EXPECT_TRUE(form().elapsedLabel->isVisibleTo(form().controlPanel)) << "the elapsed time shows where it can";
            EXPECT_TRUE(form().remainingTimeLabel->isVisibleTo(form().controlPanel));
        }
    }
    for (QLabel* time : {form().elapsedLabel, form().hundredthsLabel, form().durationLabel, form().remainingTimeLabel})
        EXPECT_TRUE(time->isVisibleTo(form().controlPanel)) << time->objectName().toStdString() << " at the widest";
    form().resize(714, form().height());
    EXPECT_EQ(form().elapsedLabel->geometry(), QRect(214, 26, 52, 16)) << "the design's places at the design's width";
    EXPECT_EQ(form().remainingTimeLabel->geometry(), QRect(456, 26, 52, 16));
    EXPECT_EQ(form().durationLabel->geometry(), QRect(396, 26, 52, 16));
}

TEST_F(ControlPlaces, TheFileListHeaderStandsOverTheDrawnColumnsAndTheResumeZone)
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << TestRecord("20260103100000", t.makeFile(QString("film%1.mkv").arg(i)), "75400", "00:42:10", "none");
    PlaylistEditor& e = editor();
    QListView* list = e.FileBox;
    for (int rows : {3, 40}) {   // without and with a scroll bar
        e.FileModel->setLines(lines.mid(0, rows));
        for (int width : {764, 640, 1000}) {
            SCOPED_TRACE(QString("%1 rows, %2 wide").arg(rows).arg(width).toStdString());
            e.resize(width, 348);
            QApplication::processEvents();
            const QList<QToolButton*>& sections = e.fileListHeaderSections;
            ASSERT_EQ(sections.size(), 4);
            const int elapsedLeft = sections[1]->x(), durationLeft = sections[2]->x(), lastPlayedLeft = sections[3]->x();
            EXPECT_EQ(sections[3]->geometry().right(), e.fileListHeader->width() - 1) << "the last section reaches the end";

            // Row 1 as drawn: the ink right of the type and count is the elapsed time, the duration, the date, the time.
            const QRect row = list->visualRect(e.FileModel->index(1));
            const QImage picture = list->viewport()->grab().toImage();
            const int w = list->viewport()->width();
            const auto runs = InkRuns(picture, row.top() + 2, row.bottom() - 2, w - 232,
                                      picture.pixel(w - 233, row.center().y()));
            ASSERT_GE(runs.size(), 3);
            EXPECT_GE(runs[0].first, elapsedLeft);
            EXPECT_LE(runs[0].first, elapsedLeft + 3) << "the elapsed time begins at its section";
            EXPECT_LT(runs[0].second, durationLeft);
            EXPECT_GE(runs[1].first, durationLeft);
            EXPECT_LE(runs[1].first, durationLeft + 3) << "the duration begins at its section";
            EXPECT_LT(runs[1].second, lastPlayedLeft);
            EXPECT_GE(runs[2].first, lastPlayedLeft) << "the date under \"Last Played\"";

            // The resume zone is the "Elapsed" section, edge to edge.
            const int headerLeft = e.fileListHeader->mapToGlobal(QPoint(0, 0)).x();
            e.setItemIndex(0);
            const std::pair<int, bool> points[] = {{elapsedLeft - 1, false}, {elapsedLeft, true},
                                                   {durationLeft - 1, true}, {durationLeft, false}};
            for (const auto& [x, resumes] : points) {
                t.state().ResumePosition = 0;
                t.pointer.where = QPoint(headerLeft + x, 0);
                e.FileBoxDoubleClicked();
                EXPECT_EQ(t.state().ResumePosition, resumes ? 75400 : 0) << "header x " << x;
            }
        }
    }
}

} // namespace
