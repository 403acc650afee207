/*
 * Renders TLMDPanelFill and TLMDFormFill widgets into images and checks chosen pixels. The opacity
 * test places a bordered panel on a red parent and grabs the parent, so a transparent fill or
 * border lets whatever lies beneath show through. The gradient tests grab the widget alone and
 * check where its colour bands start and end, and that the form fill lets mouse events pass.
 */
#include "controls/TLMDPanelFill.h"
#include "controls/TLMDFormFill.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct OpacityCase {
    bool transparent;
    bool transparentBorder;
    QColor inside;
    QColor border;
};

const QColor Background(255, 0, 0);
const QColor PanelColor(0, 134, 198);
const QColor BorderColor(255, 255, 255);

} // namespace

TEST(PanelFill, ShowsItsFillAndBorderOnlyWhereTheyAreNotTransparent)
{
    // Each row gives the colour expected in the middle and on the corner. A transparent fill shows
    // the red background, and a transparent border shows what lies under it: the fill, or the
    // background when the fill is transparent too.
    const OpacityCase cases[] = {
        {false, false, PanelColor, BorderColor},
        {true, false, Background, BorderColor},
        {false, true, PanelColor, PanelColor},
        {true, true, Background, Background},
    };
    for (const OpacityCase& opacity : cases) {
        SCOPED_TRACE(std::to_string(opacity.transparent) +
                     std::to_string(opacity.transparentBorder));
        QWidget parent;
        parent.setAutoFillBackground(true);
        QPalette colors = parent.palette();
        colors.setColor(QPalette::Window, Background);
        parent.setPalette(colors);
        parent.resize(60, 40);
        auto* panel = new TLMDPanelFill(&parent);
        panel->setGeometry(10, 10, 40, 20);
        panel->setColor(PanelColor);
        panel->setBorderColor(BorderColor);
        panel->setBorderWidth(1);
        panel->setTransparent(opacity.transparent);
        panel->setTransparentBorder(opacity.transparentBorder);

        // Grabbing the parent rather than the panel includes what lies behind the panel.
        const QImage picture = parent.grab().toImage();
        // The panel spans x 10 to 49 and y 10 to 29, so (30, 20) lies inside it and (10, 10) is
        // its top-left pixel on the one-pixel border.
        EXPECT_EQ(picture.pixelColor(30, 20), opacity.inside);
        EXPECT_EQ(picture.pixelColor(10, 10), opacity.border);
    }
}

TEST(PanelFill, DrawsItsGradientFromTopToBottom)
{
    TLMDPanelFill panel;
    panel.resize(10, 100);
    panel.setGradientStart(QColor(13, 176, 255));
    panel.setGradientEnd(QColor(255, 255, 255));
    // Twenty colours over 100 rows give bands of five rows, so rows 0 to 4 match and row 5 starts
    // the next band.
    panel.setGradientColorCount(20);
    const QImage picture = panel.grab().toImage();
    EXPECT_EQ(picture.pixelColor(5, 0), QColor(13, 176, 255));
    EXPECT_EQ(picture.pixelColor(5, 99), QColor(255, 255, 255));
    EXPECT_EQ(picture.pixelColor(5, 0), picture.pixelColor(5, 4));
    EXPECT_NE(picture.pixelColor(5, 4), picture.pixelColor(5, 5));
}

TEST(FormFill, PaintsItsGradientAndLetsThePointerThrough)
{
    TLMDFormFill fill;
    fill.resize(10, 120);
    fill.setGradientStart(QColor(173, 173, 173));
    fill.setGradientEnd(QColor(233, 233, 233));
    // 120 colours over 120 rows give one colour per row, with the first and last rows taking the
    // exact end colours.
    fill.setGradientColorCount(120);
    const QImage picture = fill.grab().toImage();
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(173, 173, 173));
    EXPECT_EQ(picture.pixelColor(0, 119), QColor(233, 233, 233));
    EXPECT_TRUE(fill.testAttribute(Qt::WA_TransparentForMouseEvents));
}
