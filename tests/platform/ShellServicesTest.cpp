/*
 * Tests two shell services. Putting a picture on the clipboard must replace earlier text, not sit
 * beside it. Opening a web address must go through a replaceable hook, which here records the
 * address instead of starting a browser.
 */
#include "shell/Clipboard.h"
#include "shell/WebAddress.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <vector>

TEST(Clipboard, ThePictureReplacesTheClipboardsContents)
{
    QGuiApplication::clipboard()->setText("earlier");
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    picture.setPixel(2, 1, qRgb(200, 100, 50));

    PutImageOnClipboard(picture);

    const QImage taken =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(taken, picture);
    // The earlier text must be gone: the picture replaces the clipboard's contents.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST(WebAddress, TheAddressGoesToTheBrowser)
{
    std::vector<QUrl> opened;
    SetOpenWebAddressHook([&opened](const QUrl& address) { opened.push_back(address); });
    EXPECT_TRUE(OpenWebAddress("https://www.example.org/"));
    SetOpenWebAddressHook({});
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl("https://www.example.org/")});
}
