// Night mode from the key, the menu, the settings and a file's pin, against a scripted engine.
#include "app/MainWindow.h"
#include "app/SettingsBinding.h"
#include "app/flash/NoticeWindow.h"
#include "effects/EffectsToggles.h"
#include "library/LibraryRecord.h"
#include "platform/ShadowLabel.h"
#include "player/Settings.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh TestPlayer, and SetUp advances it by one tick before the test body runs;
// the helpers reach the main window, its night mode menu item and the notice label's current text.
class NightMode : public testing::Test {
protected:
    TestPlayer t;
    MainWindow& form() { return *t.app->mainWindow; }
    QAction& item() { return *form().nightModeAction; }
    QString notice() { return t.app->noticeWindow->FlashLabel->text(); }
    void SetUp() override { t.ticks(1); }
    // Sets the scripted engine's pending file and gives it six ticks to load; the ASSERT inside
    // this void helper ends only the helper, so a failed load is reported but the test body still
    // goes on.
    void play(const QString& f)
    {
        t.state().PendingFile = f;
        t.ticks(6);
        ASSERT_TRUE(t.state().FileLoaded);
    }
    // What the engine was told since the last look.
    QStringList told()
    {
        // Only calls starting with "setNightMode(" are returned, but every recorded call is
        // cleared, so the next told() sees just what came after this one; calling it and dropping
        // the result empties the record before a step.
        const QStringList calls = t.player.callsTo("setNightMode(");
        t.player.calls.clear();
        return calls;
    }
};

TEST_F(NightMode, TheKeyAndTheMenuSwitchItWithANoticeAndTheSettingsKeepIt)
{
    play(t.makeFile("film.mkv"));
    ASSERT_FALSE(item().isChecked());
    // Drops whatever loading the film told the engine, so the next expectation holds only the
    // key's own call.
    told();
    QTest::keyClick(&form(), Qt::Key_N);
    EXPECT_TRUE(t.state().NightMode);
    EXPECT_TRUE(item().isChecked());
    EXPECT_EQ(notice(), "Night Mode On");
    EXPECT_EQ(told(), QStringList{"setNightMode(true)"});

    // The menu item takes the same path as the key: it switches the mode back off, with its own
    // notice and one engine call.
    item().trigger();
    EXPECT_FALSE(t.state().NightMode);
    EXPECT_EQ(notice(), "Night Mode Off");
    EXPECT_EQ(told(), QStringList{"setNightMode(false)"});

    // Switched on again, so the collected settings must store night mode as "1" and the file
    // written from them carries it.
    QTest::keyClick(&form(), Qt::Key_N);
    Settings settings;
    CollectSettings(*t.app, settings);
    EXPECT_EQ(settings.text(Settings::NightMode), "1");
    const QString path = t.folder.path() + "/config";
    ASSERT_TRUE(settings.write(path));
    Settings read;
    ASSERT_TRUE(read.read(path));

    // Read back into a player where it is off, as at the start of a run: switched on without a notice.
    SetNightMode(*t.app, false);
    EXPECT_FALSE(item().isChecked());
    told();
    // The notice is saved before applying the settings, so finding the same text afterwards shows
    // ApplySettings raised no notice.
    const QString before = notice();
    ApplySettings(*t.app, read);
    EXPECT_TRUE(t.state().NightMode);
    EXPECT_TRUE(item().isChecked());
    EXPECT_EQ(told(), QStringList{"setNightMode(true)"});
    EXPECT_EQ(notice(), before);
}

TEST_F(NightMode, AFilesPinSwitchesItAtItsNextOpenOnlyWhenItDiffers)
{
    // The pin is the record's NightModePin field; by these cases "1" pins it on, "2" pins it off
    // and an empty pin leaves it as it was, and a pin equal to the current state makes no engine
    // call.
    struct Case { QString pin; bool before, after; QStringList calls; QString notice; };
    const Case cases[] = {{"1", false, true, {"setNightMode(true)"}, "Night Mode On"},
                          {"2", true, false, {"setNightMode(false)"}, "Night Mode Off"},
                          {"1", true, true, {}, ""},
                          {"", true, true, {}, ""},
                          {"", false, false, {}, ""}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pin '" << c.pin.toStdString() << "', on before " << c.before);
        // Each case gets its own file, pinned1.mkv, pinned2.mkv and so on, because LibraryList
        // keeps growing across cases and records for one name would clash.
        const QString f = t.makeFile(QString("pinned%1.mkv").arg(++n));
        // All Field::Count fields start empty; only the file name and the pin are filled before
        // JoinRecord makes the record line.
        QStringList fields(Field::Count);
        fields[Field::FileName] = f;
        fields[Field::NightModePin] = c.pin;
        t.state().LibraryList << JoinRecord(fields);
        // The state is set directly and told() then drops that call, so only what opening the file
        // does is compared.
        SetNightMode(*t.app, c.before);
        told();
        play(f);
        EXPECT_EQ(t.state().NightMode, c.after);
        EXPECT_EQ(item().isChecked(), c.after);
        EXPECT_EQ(told(), c.calls);
        // Cases that switch nothing expect an empty notice string, which here means the notice is
        // not checked at all.
        if (!c.notice.isEmpty()) EXPECT_EQ(notice(), c.notice);
    }
}

} // namespace
