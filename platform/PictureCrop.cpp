/*
 * Turns a zoomed picture's place in the view into mpv's aspect, scale and pan settings.
 */
#include "platform/PictureCrop.h"

PictureCrop CropFor(QSize view, const QRect& picture)
{
    PictureCrop crop;
    // A picture that matches the view exactly, or any empty size, keeps the defaults, which fill
    // the view.
    if (picture.isEmpty() || view.isEmpty() || picture == QRect(QPoint(0, 0), view)) return crop;
    crop.keepAspect = true;
    crop.aspect = double(picture.width()) / picture.height();
    // mpv first fits a picture of that shape into the view, then scales and pans it.
    const bool widerThanView = crop.aspect > double(view.width()) / view.height();
    const double fittedWidth = widerThanView ? view.width() : view.height() * crop.aspect;
    const double fittedHeight = widerThanView ? view.width() / crop.aspect : view.height();
    // Example: view 800x600, picture (-600,-300,1600,1200): aspect 1.333 is not wider, fitted
    // 800x600, scale 2 and 2, panX (-600+800-400)/1600 = -0.125, panY 0.
    crop.scaleX = picture.width() / fittedWidth;
    crop.scaleY = picture.height() / fittedHeight;
    crop.panX = (picture.x() + picture.width() / 2.0 - view.width() / 2.0) / picture.width();
    crop.panY = (picture.y() + picture.height() / 2.0 - view.height() / 2.0) / picture.height();
    return crop;
}
