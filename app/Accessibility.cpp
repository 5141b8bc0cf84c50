/*
 * Makes the main window, the playlist editor and the audio and video control windows usable from
 * the keyboard and a screen reader. For each window, a list of its controls is built in reading
 * order. tabStops makes each listed control a named tab stop, and MakeSpokenSlider gives a bar a
 * spoken value and, for some bars, an action. ChainTabs then links the finished list into that
 * window's Tab order. One template builds the transport panel's part for both the main window and
 * the editor, and the step constants and steps calls set how far arrow and page keys move each
 * bar.
 */
#include "app/Accessibility.h"

#include "app/AssociationPanel.h"
#include "app/AudioControls.h"
#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "app/PlaylistEditor.h"
#include "app/SubtitleWindow.h"
#include "app/VideoControls.h"
#include "library/SpokenText.h"
#include "platform/KeyboardAccess.h"
#include "playback/Transport.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>

namespace {

constexpr int SeekKeyStep = 500, SeekPageStep = 6000;       // hundredths: 5 seconds, a minute
constexpr int VolumeKeyStep = 10, VolumePageStep = 40;      // as F11/F12, and a tenth of the bar
constexpr int SizeKeyStep = 100, SizePageStep = 400;        // a point, four points

// A control paired with the name a screen reader gives it.
struct Named {
    QWidget* control;
    const char* name;
};

// Returns the controls in the order given, so the caller's list order becomes the Tab order.
QList<QWidget*> tabStops(std::initializer_list<Named> controls)
{
    QList<QWidget*> made;
    for (const Named& control : controls) {
        MakeTabStop(control.control, control.name);
        made << control.control;
    }
    return made;
}

// How far a bar moves for an arrow key and for PgUp/PgDn: a few presses cross it, as a drag would.
void steps(std::initializer_list<QAbstractSlider*> bars, int single, int page)
{
    for (QAbstractSlider* bar : bars) {
        bar->setSingleStep(single);
        bar->setPageStep(page);
    }
}

void setSubtitleSize(Moravelle& app, int bar)
{
    QFont font = app.subtitleWindow->subtitleFont();
    // A bar value of 250 gives 250 / 100 + 10 = 12 points; the integer division drops the
    // remaining 50.
    font.setPointSize(bar / 100 + 10);   // the bar's hundredths above 10 points
    // The current colour is passed back unchanged, so only the size changes.
    app.subtitleWindow->setSubtitleFont(font, app.subtitleWindow->subtitleColour());
    ShowSubtitleSize(app);
}

// The transport panel the main window and the editor share: its upper row, then its lower row.
template <typename Form>
QList<QWidget*> transport(Moravelle& app, Form& form, QToolButton* playlist)
{
    // Form must offer these panel members under the same names, as MainWindow and PlaylistEditor
    // both do. The lambdas below keep a reference to app, so app must outlive the bars.
    QSlider* seek = form.framepos;
    seek->setSingleStep(SeekKeyStep);
    seek->setPageStep(SeekPageStep);
    // The bar counts hundredths of a second, and the reader speaks whole seconds: 12345 is read as
    // 123 seconds out of maximum / 100. Moving the bar seeks only while a file is loaded.
    MakeSpokenSlider(
        seek, "Position", [seek](int at) { return SpokenPosition(at / 100, seek->maximum() / 100); },
        [&app](int at) {
            if (app.state.FileLoaded) SeekTo(app, at);
        });
    form.VolBar->setSingleStep(VolumeKeyStep);
    form.VolBar->setPageStep(VolumePageStep);
    // The spoken text also reflects whether sound is muted, not only the bar's value.
    MakeSpokenSlider(
        form.VolBar, "Volume", [&app](int bar) { return SpokenVolume(bar, app.state.Muted); },
        [&app](int bar) { SetVolume(app, bar, true); });
    form.FontSizeBar->setSingleStep(SizeKeyStep);
    form.FontSizeBar->setPageStep(SizePageStep);
    MakeSpokenSlider(
        form.FontSizeBar, "Subtitle size", [](int bar) { return "size " + QString::number(bar / 100 + 10); },
        [&app](int bar) { setSubtitleSize(app, bar); });
    // The mute label is not a button, so it gets its name and a press action through
    // MakePressable.
    MakePressable(form.muteLabel, "Mute, or sound again", [&app] { ToggleMute(app); });

    // The seek and volume bars join the list as they are: MakeSpokenSlider named them above, not
    // tabStops.
    QList<QWidget*> upper = {seek};
    upper << tabStops({{form.audioEffectsIcon, "Audio effects on or off"}});
    upper << form.VolBar;
    upper << tabStops({{form.outputDeviceButton, "Audio output device"}});
    if (playlist) upper << tabStops({{playlist, "Playlist editor"}});
    upper << tabStops({{form.subtitlesIcon, "Subtitles on or off"}});
    const QList<QWidget*> lower = tabStops({{form.playButton, "Play"},
                                            {form.pauseButton, "Pause"},
                                            {form.previousButton, "Previous file in playlist"},
                                            {form.stopButton, "Stop"},
                                            {form.nextButton, "Next file in playlist"},
                                            {form.skipBackButton, "Skip back"},
                                            {form.skipForwardButton, "Skip forward"},
                                            {form.jumpBackButton, "Jump back"},
                                            {form.jumpForwardButton, "Jump forward"},
                                            {form.videoEffectsIcon, "Video effects on or off"}});
    return upper + lower + QList<QWidget*>{form.muteLabel, form.FontSizeBar};
}

void mainWindow(Moravelle& app)
{
    MainWindow& form = *app.mainWindow;
    // The window's own buttons come first in the Tab order, then the transport panel.
    QList<QWidget*> order = tabStops({{form.lockButton, "Lock or unlock the control panels"},
                                      {form.aspectButton, "Next aspect ratio"},
                                      {form.resetPositionsButton, "Reset to stored positions"},
                                      {form.minimiseButton, "Minimise"},
                                      {form.fullScreenButton, "Full screen, or back"},
                                      {form.closeButton, "Close"}});
    order << transport(app, form, form.playlistButton);
    form.MediaPanel->setAccessibleName("Picture");   // where the player's keys work
    form.JumpEdit->setAccessibleName("Seconds the held button steps");
    form.associationPanel->extensionScrollBox->setFocusPolicy(Qt::NoFocus);   // Tab goes to its boxes, which it scrolls into view
    // ChainTabs receives the whole list at once, so a control that is not in this list is not
    // placed in this chain.
    ChainTabs(&form, order);
    form.setFocus();   // the picture keeps the player's keys until the user tabs to a control
}

// A tool button named by the first line of its hint, without the dots that promise a dialog.
void namedByHint(QToolButton* button)
{
    // Only the hint's first line is used: "Rename..\nChanges the name" becomes "Rename" once the
    // trailing dots are chopped.
    QString name = button->toolTip().section('\n', 0, 0).trimmed();
    while (name.endsWith('.')) name.chop(1);
    MakeTabStop(button, name);
}

void editor(Moravelle& app)
{
    PlaylistEditor& form = *app.playlistEditor;
    QList<QWidget*> order = tabStops({{form.searchLibraryButton, "Search the whole library"},
                                      {form.openOnStartButton, "Open the playlist editor on start"},
                                      {form.lockButton, "Show or cover the control panels"},
                                      {form.aspectButton, "Next aspect ratio"},
                                      {form.resetPositionsButton, "Reset to stored positions"},
                                      {form.fullScreenButton, "Full screen, or back"},
                                      {form.closeButton, "Close"}});
    for (QToolButton* section : std::as_const(form.pathHeaderSections)) MakeTabStop(section, QString());   // named by its folder
    // The path header's buttons follow the window buttons and come before the search row.
    order << QList<QWidget*>(form.pathHeaderSections.begin(), form.pathHeaderSections.end());
    // Found by object name, so renaming that button in the search panel breaks this lookup; the
    // same holds for closeFindButton below.
    auto closeSearch = form.searchPanel->findChild<QToolButton*>("closeSearchButton");
    order << tabStops({{form.searchEdit, "Search the whole library"}, {closeSearch, "Close the search"}, {form.CatBox, "Playlists"}});
    // Only the toolbar's direct children are taken, in the order findChildren returns them, and
    // each is named from its hint.
    for (QToolButton* tool : form.categoryToolBar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        namedByHint(tool);
        order << tool;
    }
    for (QToolButton* section : std::as_const(form.fileListHeaderSections)) MakeTabStop(section, QString());
    order << QList<QWidget*>(form.fileListHeaderSections.begin(), form.fileListHeaderSections.end());
    auto closeFind = form.findPanel->findChild<QToolButton*>("closeFindButton");
    order << tabStops({{form.FileBox, "Files"},
                       {form.findEdit, "Find"},
                       {closeFind, "Close find"},
                       {form.ChapBox, "Chapters"},
                       {form.skipFromHereButton, "Skip from here"},
                       {form.skipToHereButton, "Skip until here"}});
    order << tabStops({{form.addChapterButton, ""}, {form.cutChapterButton, ""}, {form.renameChapterButton, ""}});
    // The editor has no playlist button, so passing null leaves that stop out of its transport
    // row.
    order << transport(app, form, nullptr);
    ChainTabs(&form, order);
    form.FileBox->setFocus();   // the editor opens on its files
}

void audioControls(AudioControls& form)
{
    form.setAccessibleName("Audio controls");
    MakePressable(form.equaliserLabel, "Graphic Equalizer on or off", [&form] { form.equaliserLabelClicked(); });
    QList<QWidget*> order = {form.equaliserLabel};
    order << tabStops({{form.closeButton, "Close"}});
    // One name per band, in slider order. The loop indexes this array by the slider count, so both
    // must stay at ten.
    const char* bands[] = {"60 Hz", "170 Hz", "310 Hz", "600 Hz", "1 kHz", "3 kHz", "6 kHz", "12 kHz", "14 kHz", "16 kHz"};
    for (int i = 0; i < int(form.bandSliders.size()); ++i) {
        MakeSpokenSlider(form.bandSliders[i], bands[i], SpokenGain);
        order << form.bandSliders[i];
    }
    // Bass, 3D and the amplifier speak their raw slider values.
    const auto number = [](int value) { return QString::number(value); };
    MakeSpokenSlider(form.BalanceSlider, "Balance", SpokenBalance);
    MakeSpokenSlider(form.BassSlider, "Bass", number);
    MakeSpokenSlider(form.TriDSlider, "3D", number);
    MakeSpokenSlider(form.AmpSlider, "Amplifier", number);
    MakeSpokenSlider(form.SpeedSlider, "Speed", SpokenSpeed);
    // The Tab order runs through the four bars, then Reset, then speed, which differs from the
    // order the bars were named in.
    order << QList<QWidget*>{form.BalanceSlider, form.BassSlider, form.TriDSlider, form.AmpSlider};
    order << tabStops({{form.ResetEQ, "Reset the equalizer"}});
    order << form.SpeedSlider;
    // Bands run from -100 to 100, so an arrow press moves 5 (40 presses end to end) and PgUp/PgDn
    // moves 20.
    for (QSlider* band : form.bandSliders) steps({band}, 5, 20);
    steps({form.BalanceSlider}, 5, 20);
    // Bass and 3D run from 0 to 10000, so 40 arrow presses or 10 page presses cross them.
    steps({form.BassSlider, form.TriDSlider}, 250, 1000);
    // The amplifier runs from -1000 to 5000: 60 arrow presses or 12 page presses.
    steps({form.AmpSlider}, 100, 500);
    // Speed runs from 5 to 25 in tenths of playback speed, so one arrow press changes the rate by
    // 0.1.
    steps({form.SpeedSlider}, 1, 5);
    ChainTabs(&form, order);
}

void videoControls(VideoControls& form)
{
    form.setAccessibleName("Video controls");
    QList<QWidget*> order = tabStops({{form.closeButton, "Close"}});
    const auto number = [](int value) { return QString::number(value); };
    const auto percent = [](int value) { return QString::number(value) + " percent"; };
    MakeSpokenSlider(form.BrightnessSlider, "Brightness", number);
    MakeSpokenSlider(form.DarknessSlider, "Darkness", number);
    MakeSpokenSlider(form.ColourSlider, "Colour", number);
    MakeSpokenSlider(form.ZoomX, "Zoom across", percent);
    MakeSpokenSlider(form.ZoomY, "Zoom up and down", percent);
    order << QList<QWidget*>{form.BrightnessSlider, form.DarknessSlider, form.ColourSlider, form.ZoomX, form.ZoomY};
    steps({form.BrightnessSlider, form.DarknessSlider, form.ColourSlider}, 5, 25);
    steps({form.ZoomX, form.ZoomY}, 1, 5);
    order << tabStops({{form.ResetZoom, ""}, {form.pinZoomButton, ""}, {form.videoEffectsButton, ""}});   // named by their captions
    ChainTabs(&form, order);
}

} // namespace

void MakeWindowsAccessible(Moravelle& app)
{
    mainWindow(app);
    editor(app);
    audioControls(*app.audioControls);
    videoControls(*app.videoControls);
}
