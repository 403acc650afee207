#include "MainWindowFixture.h"

#include "application/ColorNumber.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const char* const findPanels[] = {"byNamePanel", "byExtensionPanel", "byDatePanel", "bySizePanel",
                                  "ExImagePanel"};

} // namespace

class ResetTest : public MainWindowTest {
  protected:
    // Leaves traces of a finished search that a reset must remove.
    void leaveSearchResults()
    {
        child<TLMDLabel>("Label4")->setCaption("Search is over, found 1 file(s)");
        MainUnit::FoundPaths->push_back("/pictures/a.bmp");
    }
    bool wasReset()
    {
        return child<TLMDLabel>("Label4")->Caption() == "New search" &&
               MainUnit::FoundPaths->empty() && child<TImageEnView>("ImageEnView2")->HasNoImage();
    }
};

TEST_F(ResetTest, EachFindTypeShowsOnlyItsPanelAndResets)
{
    auto* group = child<TLMDRadioGroup>("rg_FindFiles");
    for (int index : {3, 1, 4, 2, 0}) {
        leaveSearchResults();
        group->setItemIndex(index);
        form().rg_FindFilesChange(index);
        EXPECT_TRUE(wasReset()) << index;
        for (int panel = 0; panel < 5; ++panel) {
            EXPECT_EQ(shown(findPanels[panel]), panel == index) << index << findPanels[panel];
        }
    }
}

TEST_F(ResetTest, UnknownFindTypeResetsButLeavesThePanels)
{
    leaveSearchResults();
    form().rg_FindFilesChange(7);
    EXPECT_TRUE(wasReset());
    EXPECT_TRUE(shown("byNamePanel"));
}

TEST_F(ResetTest, EachDuplicateTypeShowsItsOptionPanelWithoutReset)
{
    QTest::mouseClick(child("bt_FindDuplicate"), Qt::LeftButton);
    auto* group = child<TLMDRadioGroup>("rg_SearchDuplicate");
    const struct {
        int index;
        bool names;
        bool images;
    } cases[] = {{1, false, false}, {3, false, true}, {2, false, false}, {0, true, false}};
    for (const auto& c : cases) {
        leaveSearchResults();
        group->setItemIndex(c.index);
        form().rg_SearchDuplicateChange(c.index);
        EXPECT_EQ(shown("NameDuplicatePanel"), c.names) << c.index;
        EXPECT_EQ(shown("ImagesDuplicatePanel"), c.images) << c.index;
        EXPECT_FALSE(wasReset()) << c.index;
    }
}

TEST_F(ResetTest, StrengthAndExtensionChoicesReset)
{
    for (const char* group : {"rg_FindImages", "rg_ImagesDuplicate"}) {
        leaveSearchResults();
        child<TLMDRadioGroup>(group)->setItemIndex(1);
        form().rg_FindImagesChange(1);
        EXPECT_TRUE(wasReset()) << group;
    }
    leaveSearchResults();
    form().cb_ExtensionsSelect();
    EXPECT_TRUE(wasReset());
}

TEST_F(ResetTest, ModeButtonsSwitchThePanelAndTheLookButResetNothing)
{
    form().rg_FindFilesChange(3);
    leaveSearchResults();

    QTest::mouseClick(child("bt_FindDuplicate"), Qt::LeftButton);
    EXPECT_FALSE(shown("FindInFilesPanel"));
    EXPECT_TRUE(shown("FindDuplicatePanel"));
    EXPECT_TRUE(opaque("FindDuplicateButtonPanel"));
    EXPECT_FALSE(opaque("FindinFilesButtonPanel"));
    EXPECT_TRUE(bold("bt_FindDuplicate"));
    EXPECT_FALSE(bold("bt_FindInFiles"));
    EXPECT_EQ(child<TLMDSpeedButton>("bt_FindDuplicate")->FontColor(), QColor(Qt::white));
    EXPECT_EQ(child<TLMDSpeedButton>("bt_FindInFiles")->FontColor(), ColorFromNumber(7039851));
    EXPECT_FALSE(wasReset());

    QTest::mouseClick(child("bt_FindInFiles"), Qt::LeftButton);
    EXPECT_TRUE(shown("FindInFilesPanel"));
    EXPECT_FALSE(shown("FindDuplicatePanel"));
    EXPECT_TRUE(shown("bySizePanel"));
    EXPECT_TRUE(opaque("FindinFilesButtonPanel"));
    EXPECT_TRUE(bold("bt_FindInFiles"));
    EXPECT_FALSE(wasReset());
}

TEST_F(MainWindowTest, HoverMakesTheButtonPanelOpaqueAndTheCaptionBoldOnlyWhileEnabled)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"bt_Find", "FindButtonPanel"},
        {"bt_Directory", "DirectoryPanel"},
        {"bt_CopyFile", "CopyFilesButtonPanel"},
        {"bt_MoveFile", "MoveFilesButtonPanel"},
        {"bt_DeleteFile", "DeleteFilesButtonPanel"},
        {"bt_CopyImage", "CopyImageButtonPanel"},
    };
    for (const auto& [button, panel] : pairs) {
        QTest::mouseMove(child(button));
        EXPECT_TRUE(opaque(panel)) << button;
        EXPECT_TRUE(bold(button)) << button;
        QTest::mouseMove(child("Label5"));
        EXPECT_FALSE(opaque(panel)) << button;
        EXPECT_FALSE(bold(button)) << button;
    }

    form().SetBusyState();
    for (const auto& [button, panel] : pairs) {
        QTest::mouseMove(child(button));
        EXPECT_FALSE(opaque(panel)) << button;
        EXPECT_FALSE(bold(button)) << button;
    }
}

TEST_F(MainWindowTest, DragOnTheTitlePanelMovesTheWindowButNotOnItsButtons)
{
    QWidget* title = child("ToolsPanel");
    const QPoint start = form().pos();
    QTest::mousePress(title, Qt::RightButton, {}, QPoint(100, 10));
    QTest::mouseMove(title, QPoint(130, 25));
    QTest::mouseRelease(title, Qt::RightButton, {}, QPoint(130, 25));
    EXPECT_EQ(form().pos(), start + QPoint(30, 15));
    EXPECT_FALSE(MainUnit::Drag.DragActive);

    const QPoint afterDrag = form().pos();
    QTest::mouseMove(title, QPoint(160, 20));
    EXPECT_EQ(form().pos(), afterDrag);

    QWidget* minimize = child("bt_Minimize");
    QTest::mousePress(minimize, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(title, QPoint(200, 20));
    EXPECT_EQ(form().pos(), afterDrag);
    EXPECT_FALSE(MainUnit::Drag.DragActive);
}

TEST_F(MainWindowTest, TitleButtonLettersWorkWithAltAndAloneWhereNothingIsTyped)
{
    // Alt+Q and a plain q on a check box close the window; in the name edit q is typed.
    QWidget* checkBox = child("cb_ExactMatch");
    checkBox->setFocus();
    auto* edit = child<TsEdit>("FileNameEdit");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Q);
    EXPECT_EQ(edit->text(), "q");
    EXPECT_TRUE(form().isVisible());

    checkBox->setFocus();
    QTest::keyClick(checkBox, Qt::Key_Q);
    EXPECT_FALSE(form().isVisible());
}

TEST_F(MainWindowTest, AltQClosesTheWindow)
{
    QTest::keyClick(&form(), Qt::Key_Q, Qt::AltModifier);
    EXPECT_FALSE(form().isVisible());
}
