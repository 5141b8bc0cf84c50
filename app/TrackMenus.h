#pragma once
// The main menu's "Audio Track" and "Subtitle Track" sub-menus, made again from the playing
// file's tracks each time they open, and the keys that step through the tracks.

class MainWindow;
struct Moravelle;

// Both sub-menus into the main menu: the audio tracks before "Audio Controls", the subtitle
// tracks after "Subtitles on/off".
void BuildTrackMenus(Moravelle& app, MainWindow& form);
// `#`: the next audio track.
void NextAudioTrackKey(Moravelle& app);
// `j`: the next subtitle track, none after the last.
void NextSubtitleTrackKey(Moravelle& app);
