/*
 * Builds a strip of three solid 4 x 4 pictures, saves it as a PNG in a temporary folder and loads
 * it into a TImageList cut into 4 x 4 pictures. It then draws through DrawListImage onto a white
 * target and checks pixel colours to see which picture landed where, and that an index past the
 * last picture draws nothing.
 */
#include "controls/TImageList.h"
#include "controls/TCanvas.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ImageList, CutsItsStripIntoPicturesAndDrawsTheChosenOne)
{
    // A strip of three 4 x 4 pictures: red, green, blue.
    QImage strip(12, 4, QImage::Format_RGB32);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i) {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Picture i fills columns i*4 to i*4+3, so blue, with i 2, takes columns 8 to 11.
                strip.setPixelColor(i * 4 + x, y, colours[i]);
            }
        }
    }
    QTemporaryDir folder;
    const QString file = folder.filePath("strip.png");
    ASSERT_TRUE(strip.save(file));

    TImageList images;
    images.setWidth(4);
    images.setHeight(4);
    images.setStrip(file);
    // Width and height are set before the strip, so its 12 columns split into three pictures.
    ASSERT_EQ(images.Count(), 3);

    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        TCanvas canvas{painter, QBrush(Qt::white), QFont(), Qt::black};
        // Picture 2 placed at x 2, y 3 covers columns 2 to 5 and rows 3 to 6, and the blue checks
        // probe two opposite corners of that square.
        DrawListImage(images, canvas, 2, 3, 2);
        // Index 3 is one past the last picture, and the white pixel at (1, 3) shows nothing was
        // drawn at the origin.
        DrawListImage(images, canvas, 0, 0, 3);
    }
    EXPECT_EQ(target.pixelColor(2, 3), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(5, 6), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(1, 3), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(6, 7), QColor(Qt::white));
}
