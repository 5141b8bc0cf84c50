#pragma once
// What the tick keeps in step with the user besides playback: the progress
// strip, the panels sliding in and out, the pointer over a still picture,
// the picture and panels shown again after a layout change.

struct Moravelle;

void UpdateProgressStrip(Moravelle& app);        // duty 2
void SlidePanelsByHover(Moravelle& app);         // duty 6
void HideIdlePointer(Moravelle& app);            // duties 11 and 12
void ShowPictureAfterResize(Moravelle& app);     // duty 14
void ShowHiddenPanels(Moravelle& app);           // duty 15
