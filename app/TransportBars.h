#pragma once
// The seek and volume bars under the mouse: a pixel becomes a value here, the core takes values.

#include <QList>

class QLabel;
class QSlider;
class ShadowLabel;
struct Moravelle;

// A seek bar (the main window's or the editor's) at pixel x: the bar and the player go there.
void SeekToPixel(Moravelle& app, QSlider* bar, int x);
// The mouse over a seek bar at pixel x: the time there in red and the time left from there in
// green, also on the remaining-time overlay when there is one.
void ShowSeekHover(QSlider* bar, int x, QLabel* time, QLabel* remaining, ShadowLabel* overlay = nullptr);
// A volume bar at pixel x: both bars and the player; `announce` shows the volume notice.
void SetVolumeAtPixel(Moravelle& app, const QSlider* bar, int x, bool announce);
// Marks on a seek bar at these positions (hundredths), drawn over it and kept to its width and range; none clears them.
void MarkChapters(QSlider* bar, const QList<qint64>& hundredths);
