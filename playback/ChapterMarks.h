#pragma once
// Chapter marks made while a file plays, and the skip ranges applied as it plays.

struct Player;

enum class ChapterMark { Named, SkipFrom, SkipTo };

// Marks the current position of the playing file: a named chapter (the name is asked),
// or the start or end of a skip range. The editor's chapter panel shows it at once;
// skip ranges take effect at the next play of the file.
void CreateChapterEntry(Player& app, ChapterMark mark);

// The tick's duty: a position strictly inside a skip range jumps to the range's end.
void ApplySkipRanges(Player& app);

// The tick's duty while ranges are not skipped by themselves: the Skip button shows over a range's first seconds.
void OfferSkip(Player& app);
// The Skip button clicked: to the end of the range it offers.
void TakeSkipOffer(Player& app);
