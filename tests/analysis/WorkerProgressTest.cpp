/*
 * Checks the progress that two image workers report through the sender they are given: one report
 * per row, as an integer percent.
 */
#include "BrightnessContrastSaturation.h"
#include "HistAutoEqualize.h"
#include "ImageEnProc.h"
#include "PixelMatrix.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ImageWorkers, ReportProgressAfterEveryRow)
{
    TImageEnProc sender;
    std::vector<int> percents;
    const TIEProgressEvent record = [&](TImageEnProc* from, int percent) {
        EXPECT_EQ(from, &sender);
        percents.push_back(percent);
    };
    TIEBitmap picture = Filled24(2, 4, Gray(9));
    // A 2-wide, 4-high picture gives four rows, so the reports are 25, 50, 75 and 100.
    ApplyBrightnessContrastSaturation(picture, 256, 0, 256, record, &sender);
    EXPECT_EQ(percents, (std::vector{25, 50, 75, 100}));

    percents.clear();
    HistAutoEqualizeRect(picture, 0, 1, 2, 4, record, &sender);
    // Three reports show the rectangle spans three rows. Integer percents give 100*1/3 = 33, then
    // 66, then 100.
    EXPECT_EQ(percents, (std::vector{33, 66, 100}));
}

} // namespace
