// Where the picture goes for each aspect mode and zoom.
#include "playback/PictureGeometry.h"
#include "platform/PictureCrop.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Each case runs PictureRect on one input and expects success plus an exact rectangle. The first
// field is the aspect mode, which indexes the names in NamesOfTheModes, and the next two are the
// area's width and height. Negative origins, as in (-40, 21, 480, 292) in a 400 x 335 area, are
// expected where the picture is larger than the area. The mode 3 case is the only one with a
// nonzero sixth and seventh field (720, 526).
TEST(PictureGeometry, WorkedExamples)
{
    struct Case { PictureInput in; QRect expected; };
    const Case cases[] = {
        {{0, 712, 335, 0, 0, 0, 0}, QRect(60, 0, 592, 335)},
        {{0, 400, 335, 0, 0, 0, 0}, QRect(0, 55, 400, 224)},
        {{0, 400, 335, 10, 10, 0, 0}, QRect(-40, 21, 480, 292)},
        {{3, 712, 335, 0, 0, 720, 526}, QRect(127, 0, 458, 335)},
        {{4, 712, 335, 10, 0, 0, 0}, QRect(-71, 0, 854, 335)},
        {{1, 400, 400, 0, 0, 0, 0}, QRect(0, 50, 400, 300)},
        {{5, 712, 335, 0, 0, 0, 0}, QRect(0, 18, 712, 299)},
    };
    for (const Case& c : cases) {
        QRect out;
        ASSERT_TRUE(PictureRect(c.in, out)) << c.in.mode;
        EXPECT_EQ(out, c.expected) << "mode " << c.in.mode << " " << c.in.areaWidth << "x" << c.in.areaHeight;
    }
}

// In mode 3 with no video size, PictureRect returns false and leaves the rectangle exactly as it
// was. Callers can keep the current picture by ignoring the false.
TEST(PictureGeometry, DerivedModeWithoutAVideoSizeKeepsThePicture)
{
    QRect out(1, 2, 3, 4);
    EXPECT_FALSE(PictureRect({3, 712, 335, 0, 0, 0, 0}, out));
    EXPECT_EQ(out, QRect(1, 2, 3, 4));
}

// 100 * 1.77 lands just below 177 in binary floating point, in both long double and double, yet it
// must give 177. A value with a real fraction, such as 458.555, still cuts down to 458.
TEST(PictureGeometry, ProductsJustBelowAWholeNumberCountAsIt)
{
    EXPECT_EQ(CutToInteger(100 * 1.77L), 177);
    EXPECT_EQ(CutToInteger(100 * 1.77), 177);
    EXPECT_EQ(CutToInteger(458.555), 458);
}

TEST(PictureGeometry, NamesOfTheModes)
{
    const char* names[] = {"16 x 9 Widescreen", "4 x 3 Standard",  "14 x 9 Compromise",
                           "Derived/Source",    "Free/Fit Window", "22 x 9 Cinematic"};
    // The array holds six names, and each mode from 0 up to AspectModeCount must map to the name
    // at its own index.
    for (int mode = 0; mode < AspectModeCount; ++mode) EXPECT_EQ(AspectName(mode), names[mode]);
}

} // namespace

namespace {

// An empty rectangle, or one equal to the view, gives keepAspect false. The cases expect one scale
// on both axes, equal to the larger of the two picture/view ratios. In the first case, 1068/712 =
// 1.5 and 503/335 = 1.5015, so 1.5015 is taken; in the second, 480/400 = 1.2 beats 292/292 = 1.
// The expected aspect is the picture's own width over height.
TEST(PictureCrop, OnlyAPictureLargerThanTheViewIsCroppedAndItKeepsItsPlace)
{
    EXPECT_FALSE(CropFor({712, 335}, QRect()).keepAspect);
    EXPECT_FALSE(CropFor({712, 335}, QRect(0, 0, 712, 335)).keepAspect);
    struct Case { QSize view; QRect picture; double scaleX, scaleY, panX, panY; };
    const Case cases[] = {
        {{712, 335}, QRect(-178, -84, 1068, 503), 1.5015, 1.5015, 0, 0},   // 50/50 of a picture filling the area
        {{400, 292}, QRect(-40, 0, 480, 292), 1.2, 1.2, 0, 0},             // wider only: fitted, then scaled up
        {{712, 335}, QRect(-71, 0, 854, 335), 854.0 / 712, 854.0 / 712, 0, 0},
        {{100, 100}, QRect(-100, 0, 200, 100), 2.0, 2.0, -0.25, 0},        // its right half shows
    };
    for (const Case& c : cases) {
        const PictureCrop crop = CropFor(c.view, c.picture);
        EXPECT_TRUE(crop.keepAspect);
        EXPECT_DOUBLE_EQ(crop.aspect, double(c.picture.width()) / c.picture.height());
        EXPECT_NEAR(crop.scaleX, c.scaleX, 1e-3) << c.picture.x();
        EXPECT_NEAR(crop.scaleY, c.scaleY, 1e-3) << c.picture.x();
        EXPECT_NEAR(crop.panX, c.panX, 1e-9);
        EXPECT_NEAR(crop.panY, c.panY, 1e-9);
    }
}

} // namespace
