#pragma once
// The playing file's own chapters (Matroska, MP4): read from the engine as the file opens, listed in
// the chapter panel beside the user's and marked on the seek bars, never written into the record.

struct Player;

// The opened file's chapters into the state, and shown.
void ReadFileChapters(Player& app);
// Nothing plays: no file's chapters are shown.
void ForgetFileChapters(Player& app);
// PgDn and PgUp: to the next chapter's start, or back to the start of this one or the one before,
// among the file's chapters and the user's named ones, with a notice naming it.
void StepChapter(Player& app, bool forward);
