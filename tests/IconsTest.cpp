// The program's icons, drawn at build time and coloured at run time.
#include "platform/Icons.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// Counts fully transparent pixels and pixels close to the wanted colour.
struct Coverage { int coloured = 0, clear = 0; };   // faint edge pixels count in neither

Coverage coverageOf(const QIcon& icon, int size, QColor colour)
{
    // Converting to ARGB32 gives every size the same pixel format to read alpha and channels from.
    const QImage picture = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    Coverage seen;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.alpha() == 0) ++seen.clear;
            else if (pixel.alpha() >= 128 && qAbs(pixel.red() - colour.red()) <= 2 && qAbs(pixel.green() - colour.green()) <= 2
                     && qAbs(pixel.blue() - colour.blue()) <= 2)
                ++seen.coloured;
        }
    return seen;
}

TEST(Icons, EachIsItsShapeInTheWantedColourAtDrawnAndOtherSizes)
{
    struct Case { const char* name; int size; };
    const Case cases[] = {{"close", 16}, {"moravelle", 64}, {"play", 24}, {"lock", 100}, {"video-off", 12}};
    for (const Case& c : cases) {
        const QIcon icon = Icon(c.name, QColor(200, 10, 10), c.size);
        // The icon's first available size must be the one asked for.
        EXPECT_EQ(icon.availableSizes().value(0), QSize(c.size, c.size)) << c.name;
        const Coverage seen = coverageOf(icon, c.size, QColor(200, 10, 10));
        // More than `size` pixels of each kind show the icon is neither blank nor filled solid.
        EXPECT_GT(seen.coloured, c.size) << c.name << " " << c.size;
        EXPECT_GT(seen.clear, c.size) << c.name << " " << c.size;
    }
}

TEST(Icons, AnUnknownNameIsAnEmptyPicture)
{
    const Coverage seen = coverageOf(Icon("no-such-icon", Qt::red, 16), 16, Qt::red);
    // All 256 pixels of a 16 by 16 picture are transparent.
    EXPECT_EQ(seen.clear, 16 * 16);
}

} // namespace
