/*
 * Keeps a control panel's right-hand controls at fixed distances from its right edge and fits the
 * time labels into the room left between the transport buttons and the film icon. LayOutRightSide
 * takes the panel's width, sizes the seek bar, moves each control sideways while keeping its y,
 * and then calls LayOutTimeLabels on the seek bar's parent. LayOutTimeLabels finds its four labels
 * by object name and tries ever smaller sets of them until one fits.
 */
#include "app/ControlPanelLayout.h"

#include <QSlider>

namespace {
constexpr int TimeLabelGap = 8;   // between the time labels and the controls beside them
}

void LayOutRightSide(const ControlPanelRightSide& c, int panelWidth)
{
    const int p = panelWidth;
    // A null control is skipped, so a panel that lacks one, such as the editor without a playlist
    // button, still lays out the rest.
    const auto atX = [](QWidget* control, int x) {
        if (control) control->move(x, control->y());
    };
    // The seek bar ends 207 pixels short of the right edge but is never narrower than 20: at a
    // width of 600 it is 393 pixels wide.
    c.seekBar->setFixedWidth(qMax(20, p - 207));
    atX(c.audioEffects, p - 196);
    atX(c.videoEffects, p - 196);
    // The mute mark has a place of its own under the volume bar's loud end: over the speaker it took the speaker's clicks.
    if (c.mute) c.mute->setGeometry(p - 121, 25, 14, 16);
    atX(c.volume, p - 172);
    atX(c.outputDevice, p - 102);
    atX(c.playlist, p - 80);
    atX(c.subtitles, p - 58);
    atX(c.fontSize, p - 58);
    atX(c.fontSizeLabel, p - 80);
    LayOutTimeLabels(c.seekBar->parentWidget(), p);
}

void LayOutTimeLabels(QWidget* panel, int panelWidth)
{
    if (!panel) return;
    const auto child = [panel](const char* name) { return panel->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly); };
    QWidget* elapsed = child("elapsedLabel");
    QWidget* hundredths = child("hundredthsLabel");
    QWidget* duration = child("durationLabel");
    QWidget* remaining = child("remainingTimeLabel");
    // If any of the four labels is missing, none of them is touched.
    if (!elapsed || !hundredths || !duration || !remaining) return;
    const QWidget* lastButton = child("jumpForwardButton");
    const int left = (lastButton ? lastButton->geometry().right() + 1 : 206) + TimeLabelGap;
    const int right = panelWidth - 196 - TimeLabelGap;   // the film icon's left edge, less the gap
    const int y = elapsed->y();
    const int e = elapsed->width(), h = hundredths->width(), d = duration->width(), r = remaining->width();

    struct Shown { bool elapsed, hundredths, duration, remaining; };
    const Shown choices[] = {{true, true, true, true}, {true, false, true, true}, {true, false, false, true},
                             {true, false, false, false}};
    Shown chosen{false, false, false, false};
    // Tried from the most labels to the fewest, and the first that fits is taken. If not even the
    // elapsed time alone fits, chosen stays all false and every label is hidden.
    for (const Shown& shown : choices) {
        const int leftEnd = left + e + (shown.hundredths ? h : 0);
        const int rightStart = right - (shown.remaining ? r : 0) - (shown.duration ? d + TimeLabelGap : 0);
        const bool rightGroup = shown.duration || shown.remaining;
        // With a right group shown, the left group must end at least one gap before it starts;
        // with none, the left group only has to end by `right`.
        if ((rightGroup ? rightStart - leftEnd - TimeLabelGap : right - leftEnd) >= 0) {
            chosen = shown;
            break;
        }
    }
    elapsed->setVisible(chosen.elapsed);
    hundredths->setVisible(chosen.hundredths);
    duration->setVisible(chosen.duration);
    remaining->setVisible(chosen.remaining);
    elapsed->move(left, y);
    hundredths->move(left + e, y);
    remaining->move(right - r, y);
    duration->move(right - r - TimeLabelGap - d, y);
}
