#include "About.h"
#include "DirectoryDialogUnit.h"
#include "MainWindowFixture.h"
#include "SaveDialogUnit.h"

#include "controls/TLMDPanelFill.h"
#include "controls/TLMDSpeedButton.h"

#include "ColourContrast.h"

#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace {

// A shape stands out from its ground at a contrast of 3:1.
constexpr double ShapeContrast = 3.0;

// Which pixels of the image are joined to its edge through pixels that do not stand out from
// the ground: what the eye takes for the ground.
std::vector<bool> GroundReachedFromTheEdge(const QImage& image, const QColor& ground)
{
    const int width = image.width();
    std::vector<bool> reached(static_cast<std::size_t>(width * image.height()), false);
    std::vector<QPoint> pending;
    const auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= image.height()) {
            return;
        }
        const auto at = static_cast<std::size_t>(y * width + x);
        if (reached[at] ||
            TestSupport::ContrastRatio(image.pixelColor(x, y), ground) >= ShapeContrast) {
            return;
        }
        reached[at] = true;
        pending.emplace_back(x, y);
    };
    for (int x = 0; x < width; ++x) {
        visit(x, 0);
        visit(x, image.height() - 1);
    }
    for (int y = 0; y < image.height(); ++y) {
        visit(0, y);
        visit(width - 1, y);
    }
    while (!pending.empty()) {
        const QPoint point = pending.back();
        pending.pop_back();
        visit(point.x() - 1, point.y());
        visit(point.x() + 1, point.y());
        visit(point.x(), point.y() - 1);
        visit(point.x(), point.y() + 1);
    }
    return reached;
}

// Where the button draws its picture on the panel: found by drawing a black square in its
// place.
QRect PicturePlace(TLMDSpeedButton* button, TLMDPanelFill* panel)
{
    const QPixmap glyph = button->Glyph();
    QPixmap square(glyph.height(), glyph.height());
    square.fill(Qt::black);
    button->setGlyph(square);
    const int numGlyphs = button->NumGlyphs();
    button->setNumGlyphs(1);
    const QImage drawn = panel->grab().toImage();
    button->setGlyph(glyph);
    button->setNumGlyphs(numGlyphs);
    QRect place;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixelColor(x, y) == QColor(Qt::black)) {
                place |= QRect(x, y, 1, 1);
            }
        }
    }
    return place;
}

} // namespace

// Button pictures are square; a strip of state pictures holds NumGlyphs of them side by side.
// A strip whose count is left out shows pieces of its neighbours around the middle picture.
TEST_F(MainWindowTest, EveryButtonPictureStripIsCutIntoSquareStatePictures)
{
    const QWidget* windows[] = {MainUnit::MainForm, DirectoryDialogUnit::DirectoryDialogForm,
                                SaveDialogUnit::SaveDialogForm, About::AboutBox};
    for (const QWidget* window : windows) {
        ASSERT_NE(window, nullptr);
        for (const TLMDSpeedButton* button : window->findChildren<TLMDSpeedButton*>()) {
            const QPixmap glyph = button->Glyph();
            if (glyph.isNull()) {
                continue;
            }
            EXPECT_EQ(glyph.width(), glyph.height() * button->NumGlyphs())
                << window->objectName().toStdString() << "." << button->objectName().toStdString();
        }
    }
}

// Pointed at, a command button lights its panel in the window colour, which some pictures are
// drawn in. Each picture keeps its shape there: every pixel of it stands out from the panel or
// is enclosed by pixels that do.
TEST_F(MainWindowTest, EveryPictureKeepsItsShapeOnThePanelLitByThePointer)
{
    form().rg_FindFilesChange(4);
    for (const auto& [buttonName, panelName] : HoverButtonsAndPanels) {
        if (std::string(buttonName) == "bt_SearchDuplicate") {
            form().bt_FindDuplicateClick();
        }
        auto* button = child<TLMDSpeedButton>(buttonName);
        auto* panel = child<TLMDPanelFill>(panelName);
        QTest::mouseMove(button);
        ASSERT_FALSE(panel->Transparent()) << buttonName;

        const QRect place = PicturePlace(button, panel);
        ASSERT_EQ(place.size(), button->Glyph().size()) << buttonName;
        const QImage drawn = panel->grab().toImage();
        const std::vector<bool> ground = GroundReachedFromTheEdge(drawn, panel->Color());
        const QImage picture = button->Glyph().toImage();
        int lost = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QPoint at = place.topLeft() + QPoint(x, y);
                if (qAlpha(picture.pixel(x, y)) >= 128 &&
                    ground[static_cast<std::size_t>(at.y() * drawn.width() + at.x())]) {
                    ++lost;
                }
            }
        }
        EXPECT_EQ(lost, 0) << buttonName << ": pixels of the picture lost in the panel";
        QTest::mouseMove(child("Label5"));
    }
}
