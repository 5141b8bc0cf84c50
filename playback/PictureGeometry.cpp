/*
 * Places the picture for an aspect mode: the free mode fills the area, the derived mode takes its
 * ratio from the video size, and the others take theirs from a fixed table. The picture keeps the
 * full height when the area is wider than the height times the width factor, else the full width,
 * and is centred on the other axis; zoom then widens it by a share of the area on every side. For
 * a 1000 × 500 area in mode 0, 500 × 1.77 gives width 885 at x 57; a 10 percent zoom makes that
 * (-43, -50, 1085, 600).
 */
#include "playback/PictureGeometry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

struct Mode {
    const char* name;
    long double widthFactor, heightFactor;   // fixed decimals, not exact ratios
};
// The height factor is used as it stands, not as the reciprocal of the width factor.
constexpr Mode modes[AspectModeCount] = {
    {"16 x 9 Widescreen", 1.77L, 0.56L}, {"4 x 3 Standard", 1.33L, 0.75L}, {"14 x 9 Compromise", 1.55L, 0.64L},
    {"Derived/Source", 0, 0},             {"Free/Fit Window", 0, 0},        {"22 x 9 Cinematic", 2.33L, 0.42L},
};
constexpr int DerivedMode = 3, FreeMode = 4;

} // namespace

QString AspectName(int mode) { return modes[mode >= 0 && mode < AspectModeCount ? mode : 0].name; }

int CutToInteger(long double product)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.15Lg", product);
    return int(std::strtold(text, nullptr));   // the text's integer part, truncated toward zero
}

bool PictureRect(const PictureInput& in, QRect& out)
{
    const int W = quint16(in.areaWidth), H = quint16(in.areaHeight);
    const int zx = int(std::nearbyint(W * (in.zoomX / 100.0)));   // halves go to the even neighbour
    const int zy = int(std::nearbyint(H * (in.zoomY / 100.0)));
    if (in.mode == FreeMode) {
        out = QRect(-zx, -zy, W + 2 * zx, H + 2 * zy);
        return true;
    }
    long double k, kk;
    if (in.mode == DerivedMode) {
        // Out is left untouched on this return.
        if (in.videoWidth <= 0 || in.videoHeight <= 0) return false;
        k = (long double)in.videoWidth / in.videoHeight;
        kk = (long double)in.videoHeight / in.videoWidth;
    } else {
        const Mode& mode = modes[in.mode >= 0 && in.mode < AspectModeCount ? in.mode : 0];
        k = mode.widthFactor;
        kk = mode.heightFactor;
    }
    if (W > H * k) {
        const int w = CutToInteger(H * k);
        out = QRect((W - w) / 2 - zx, -zy, w + 2 * zx, H + 2 * zy);
    } else {
        const int h = CutToInteger(W * kk);
        out = QRect(-zx, (H - h) / 2 - zy, W + 2 * zx, h + 2 * zy);
    }
    return true;
}
