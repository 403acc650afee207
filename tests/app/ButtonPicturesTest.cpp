#include "About.h"
#include "DirectoryDialogUnit.h"
#include "MainWindowFixture.h"
#include "SaveDialogUnit.h"

#include "controls/TLMDSpeedButton.h"

#include <QWidget>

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
