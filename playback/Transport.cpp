#include "playback/Transport.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "app/PlaylistEditor.h"
#include "platform/MediaPlayer.h"
#include "platform/ShadowLabel.h"
#include "platform/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

namespace {

constexpr int HoldTicksToEdit = 200;
constexpr int LargestAmount = 1799;

struct SkipButton {
    quint16 PlayerState::*amount;
    int direction;
    const char* notice;
};
const SkipButton skipButtons[] = {
    {&PlayerState::SkipBackSeconds, -1, "Skip Back: "},
    {&PlayerState::SkipForwardSeconds, +1, "Skip Forward: "},
    {&PlayerState::JumpBackSeconds, -1, "Jump Back: "},
    {&PlayerState::JumpForwardSeconds, +1, "Jump Forward: "},
};

const SkipButton* buttonOf(int tag) { return tag >= 1 && tag <= 4 ? &skipButtons[tag - 1] : nullptr; }

QToolButton* widgetOf(MainWindow& form, int tag)
{
    QToolButton* buttons[] = {form.skipBackButton, form.skipForwardButton, form.jumpBackButton, form.jumpForwardButton};
    return buttons[tag - 1];
}

} // namespace

int SkipAmount(const Moravelle& app, int tag)
{
    const SkipButton* button = buttonOf(tag);
    return button ? app.state.*(button->amount) : 0;
}

void SkipBy(Moravelle& app, int tag)
{
    const SkipButton* button = buttonOf(tag);
    if (!button || app.mainWindow->JumpEdit->isVisible()) return;   // the click that ends a hold
    const int amount = app.state.*(button->amount);
    MediaPlayer& player = app.player();
    player.setPosition((player.position() / 1000 + button->direction * amount) * 1000);
    app.mainWindow->Flash(button->notice + SecsToTime(amount).mid(3, 5));
}

void HoldTick(Moravelle& app)
{
    PlayerState& state = app.state;
    if (state.HeldButton == 0 || ++state.HoldTicks <= HoldTicksToEdit) return;
    MainWindow& form = *app.mainWindow;
    const QToolButton* held = widgetOf(form, state.HeldButton);
    form.JumpEdit->move(held->x() + held->width() + 2, form.JumpEdit->y());
    form.JumpEdit->setText(IntToText(SkipAmount(app, state.HeldButton)));
    form.JumpEdit->show();
    form.JumpEdit->raise();
    form.JumpEdit->setFocus();
    form.JumpEdit->setProperty("Tag", int(state.HeldButton));
    state.HeldButton = 0;
}

void CommitJumpEdit(Moravelle& app)
{
    QLineEdit* edit = app.mainWindow->JumpEdit;
    const int value = TextToInt(edit->text());
    if (const SkipButton* button = buttonOf(edit->property("Tag").toInt()); button && value >= 1 && value <= LargestAmount)
        app.state.*(button->amount) = quint16(value);
    edit->hide();
}

void TogglePause(Moravelle& app)
{
    PlayerState& state = app.state;
    if (state.Paused) app.player().resume();
    else app.player().pause();
    state.Paused = !state.Paused;
}

void SeekToPixel(Moravelle& app, QSlider* bar, int x)
{
    bar->setValue(x * unitsPerPixel(bar));
    app.player().setPosition(qint64(bar->value()) * 10);
}

void SeekTo(Moravelle& app, qint64 hundredths)
{
    QSlider* bar = app.mainWindow->framepos;
    bar->setValue(int(qBound(qint64(bar->minimum()), hundredths, qint64(bar->maximum()))));
    app.playlistEditor->framepos->setValue(bar->value());
    app.player().setPosition(qint64(bar->value()) * 10);
}

void ShowSeekHover(QSlider* bar, int x, QLabel* time, QLabel* remaining, ShadowLabel* overlay)
{
    const int at = x * unitsPerPixel(bar);
    setTextColour(time, Qt::red);
    time->setText(SecsToTime(at / 100));
    setTextColour(remaining, QColor(0, 128, 0));
    remaining->setText(SecsToTime(bar->maximum() / 100 - at / 100));
    if (overlay) overlay->setText(remaining->text());
}

void SetVolumeAtPixel(Moravelle& app, const QSlider* bar, int x, bool announce)
{
    SetVolume(app, qBound(0, x * unitsPerPixel(bar), bar->maximum()), announce);
}

void SetVolume(Moravelle& app, int position, bool announce)
{
    MainWindow& form = *app.mainWindow;
    form.VolBar->setValue(position);
    app.playlistEditor->VolBar->setValue(position);
    app.player().setVolume(0, position + 600);
    if (announce) form.Flash("Volume: " + IntToText(position / 4));
}

void StepVolume(Moravelle& app, int step)
{
    MainWindow& form = *app.mainWindow;
    form.muteLabel->clear();   // a volume key makes the sound come back, as the bar does
    app.playlistEditor->muteLabel->clear();
    SetVolume(app, qBound(0, form.VolBar->value() + step, form.VolBar->maximum()), true);
}

void ToggleMute(Moravelle& app, QLabel* mark, QSlider* bar)
{
    MainWindow& form = *app.mainWindow;
    if (mark->text() != "X") {
        app.state.SavedVolume = quint16(bar->value());
        app.player().setVolume(0, 0);   // true silence, below the bar's range
        form.muteLabel->setText("X");
        app.playlistEditor->muteLabel->setText("X");
        form.Flash("Mute");
    } else {
        bar->setValue(app.state.SavedVolume);
        app.player().setVolume(0, bar->value() + 600);
        form.muteLabel->clear();
        app.playlistEditor->muteLabel->clear();
    }
}
