#pragma once
// A zoomed picture is larger than the view that shows it. Rather than drawing the
// whole enlarged picture into an oversized view (twice the work at 50 % zoom), mpv
// draws only the visible part: it keeps the picture's shape, scales it up and pans it.

#include <QRect>
#include <QSize>

struct PictureCrop {
    bool keepAspect = false;     // false: the picture fills the view, whatever its shape
    double aspect = 0;           // the shape the picture is shown in (width / height)
    double scaleX = 1, scaleY = 1;
    double panX = 0, panY = 0;   // in picture widths and heights
};

// mpv's settings for a view of size `view` showing the part of a picture placed at
// `picture` (view coordinates, larger than the view); an empty `picture` fills the view.
PictureCrop CropFor(QSize view, const QRect& picture);
