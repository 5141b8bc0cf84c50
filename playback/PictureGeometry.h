#pragma once
// Where the picture goes inside the picture area for each aspect mode, and
// how zoom enlarges it beyond the area so that it is cropped evenly.

#include <QRect>
#include <QString>

inline constexpr int AspectModeCount = 6;

// "16 x 9 Widescreen", "4 x 3 Standard", ...; mode 0's name for a mode out of range.
QString AspectName(int mode);

struct PictureInput {
    int mode = 0;
    int areaWidth = 0, areaHeight = 0;   // the picture area, less the progress strip
    int zoomX = 0, zoomY = 0;            // percent, 0-50
    int videoWidth = 0, videoHeight = 0; // for the derived mode
};

// The player's rectangle in the picture area's coordinates; false when it
// cannot be computed (the derived mode without a video size).
bool PictureRect(const PictureInput& in, QRect& out);

// The integer part of a product as it reads with 15 significant digits, so that
// 100 × 1.77 gives 177 rather than the 176 just below it.
int CutToInteger(long double product);
