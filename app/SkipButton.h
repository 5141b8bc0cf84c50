#pragma once
// The Skip button over the picture while a skip range that is not skipped by itself begins.

struct Moravelle;

// Shows the button at the picture's lower right, or hides it; a click jumps to the range's end.
void ShowSkipButton(Moravelle& app, bool shown);
// Keeps a button on show at the picture's lower right as the picture area changes size.
void PlaceSkipButton(Moravelle& app);
