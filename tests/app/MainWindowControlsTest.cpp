/*
 * Drives the main window's controls and checks what they show and reset. Choosing a find type
 * shows only its parameter panel and clears a finished search; choosing a duplicate type shows its
 * option panel and keeps the results; the strength and extension choices clear them. Further tests
 * cover the mode buttons' panels and looks, hover lighting on enabled and disabled buttons,
 * dragging by the title panel, and the keyboard shortcuts. Handlers are reached either directly on
 * the form or through simulated mouse and key events on children found by object name.
 */
#include "MainWindowFixture.h"

#include "About.h"

#include "application/ColorNumber.h"

#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <string>

namespace {

// Listed in the order of the rg_FindFiles indexes 0 to 4, so a panel's position is the index that
// shows it.
const char* const findPanels[] = {"byNamePanel", "byExtensionPanel", "byDatePanel", "bySizePanel",
                                  "ExImagePanel"};

} // namespace

class ResetTest : public MainWindowTest {
  protected:
    // Leaves traces of a finished search that a reset must remove.
    void leaveSearchResults()
    {
        // Three traces are left: the status caption, a found path in the module list and a row in
        // the result list. wasReset also requires an empty preview view.
        child<TLMDLabel>("Label4")->setCaption("Search is over, found 1 file(s)");
        MainUnit::FoundPaths->push_back("/pictures/a.bmp");
        auto* list = child<TListView>("ListView1");
        list->SetItemCaption(list->AddListItem(), "/pictures/a.bmp");
    }
    bool wasReset()
    {
        return child<TLMDLabel>("Label4")->Caption() == "New search" &&
               child<TListView>("ListView1")->ListItemCount() == 0 &&
               MainUnit::FoundPaths->empty() && child<TImageEnView>("ImageEnView2")->HasNoImage();
    }
};

TEST_F(ResetTest, EachFindTypeShowsOnlyItsPanelAndResets)
{
    auto* group = child<TLMDRadioGroup>("rg_FindFiles");
    // The indexes come in mixed order, so each change starts from a different panel than the one
    // it shows.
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
    // 7 is outside the five find types. The reset still happens, and byNamePanel, shown from the
    // start, stays shown.
    form().rg_FindFilesChange(7);
    EXPECT_TRUE(wasReset());
    EXPECT_TRUE(shown("byNamePanel"));
}

TEST_F(ResetTest, EachDuplicateTypeShowsItsOptionPanelWithoutReset)
{
    // The duplicate mode is shown first, because shown() is false for any panel inside a hidden
    // FindDuplicatePanel.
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
        // Both groups are checked through rg_FindImagesChange, the one handler called for either.
        form().rg_FindImagesChange(1);
        EXPECT_TRUE(wasReset()) << group;
    }
    leaveSearchResults();
    form().cb_ExtensionsSelect();
    EXPECT_TRUE(wasReset());
}

TEST_F(ResetTest, ChoicesMadeWithTheMouseReachTheirHandlers)
{
    leaveSearchResults();
    // Clicking the group's own buttons checks that each choice is connected to its handler, not
    // only that the handler works when called.
    QTest::mouseClick(child<TLMDRadioGroup>("rg_FindFiles")->Button(3), Qt::LeftButton);
    EXPECT_TRUE(shown("bySizePanel"));
    EXPECT_TRUE(wasReset());

    QTest::mouseClick(child("bt_FindDuplicate"), Qt::LeftButton);
    QTest::mouseClick(child<TLMDRadioGroup>("rg_SearchDuplicate")->Button(3), Qt::LeftButton);
    EXPECT_TRUE(shown("ImagesDuplicatePanel"));

    leaveSearchResults();
    QTest::mouseClick(child<TLMDRadioGroup>("rg_ImagesDuplicate")->Button(1), Qt::LeftButton);
    EXPECT_TRUE(wasReset());

    leaveSearchResults();
    // Select is invoked by name on the combo box itself rather than through the form's handler.
    QMetaObject::invokeMethod(child("cb_Extensions"), "Select");
    EXPECT_TRUE(wasReset());
}

TEST_F(ResetTest, ModeButtonsSwitchThePanelAndTheLookButResetNothing)
{
    // The size panel is chosen first, so returning to Find in files must bring back that panel
    // rather than the first one.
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

class HoverTest : public MainWindowTest {
  protected:
    // Moves the pointer onto the button and off again; tells what its panel and caption
    // looked like while the pointer was over it and after it left.
    struct Look {
        bool opaqueOver, boldOver, opaqueAfter, boldAfter;
    };
    Look hover(const char* button, const char* panel)
    {
        QTest::mouseMove(child(button));
        Look look{opaque(panel), bold(button), false, false};
        // Label5 lies off every command button, so the pointer leaves the button by moving there.
        QTest::mouseMove(child("Label5"));
        look.opaqueAfter = opaque(panel);
        look.boldAfter = bold(button);
        return look;
    }
};

TEST_F(HoverTest, EnabledButtonTurnsItsPanelOpaqueAndCaptionBoldWhileThePointerIsOverIt)
{
    // Find type 4 shows ExImagePanel, where bt_OpenImage sits.
    form().rg_FindFilesChange(4);
    for (const auto& [button, panel] : HoverButtonsAndPanels) {
        // bt_SearchDuplicate is shown only in Find duplicate, so the mode is switched just before
        // it. Coming last, it leaves every other button to be hovered in Find in files.
        if (std::string(button) == "bt_SearchDuplicate") {
            QTest::mouseClick(child("bt_FindDuplicate"), Qt::LeftButton);
        }
        const Look look = hover(button, panel);
        EXPECT_TRUE(look.opaqueOver && look.boldOver) << button;
        EXPECT_FALSE(look.opaqueAfter || look.boldAfter) << button;
    }
}

TEST_F(HoverTest, DisabledButtonOrButtonInADisabledPanelChangesNothing)
{
    form().rg_FindFilesChange(4);
    // The busy state disables the command buttons and their panels, so no hover may light
    // anything.
    form().SetBusyState();
    // bt_OpenImage is enabled itself but sits in the disabled ExImagePanel.
    for (const auto& [button, panel] : HoverButtonsAndPanels) {
        // Find in files stays active here, which keeps bt_SearchDuplicate hidden.
        if (std::string(button) == "bt_SearchDuplicate") {
            continue;
        }
        const Look look = hover(button, panel);
        EXPECT_FALSE(look.opaqueOver || look.boldOver) << button;
    }
}

TEST_F(MainWindowTest, DragOnTheTitlePanelMovesTheWindowButNotOnItsButtons)
{
    QWidget* title = child("ToolsPanel");
    const QPoint start = form().pos();
    // A right-button drag from (100, 10) to (130, 25) must move the window by the difference, (30,
    // 15).
    QTest::mousePress(title, Qt::RightButton, {}, QPoint(100, 10));
    QTest::mouseMove(title, QPoint(130, 25));
    QTest::mouseRelease(title, Qt::RightButton, {}, QPoint(130, 25));
    EXPECT_EQ(form().pos(), start + QPoint(30, 15));
    EXPECT_FALSE(MainUnit::Drag.DragActive);

    const QPoint afterDrag = form().pos();
    // With no button held, moving over the title leaves the window where it is.
    QTest::mouseMove(title, QPoint(160, 20));
    EXPECT_EQ(form().pos(), afterDrag);

    QWidget* minimize = child("bt_Minimize");
    // A press that starts on a title button starts no drag, even when the pointer then moves over
    // the title.
    QTest::mousePress(minimize, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(title, QPoint(200, 20));
    EXPECT_EQ(form().pos(), afterDrag);
    EXPECT_FALSE(MainUnit::Drag.DragActive);
    // Released away from the button: no click.
    QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(200, 20));
    EXPECT_TRUE(form().isVisible());
}

TEST_F(MainWindowTest, AltIOpensTheAboutBoxModallyAndAltMMinimizes)
{
    bool aboutShownModally = false;
    // The timer runs only once events are processed, which happens inside the about box's modal
    // loop opened by the key click. done then closes the box, so keyClick can return.
    QTimer::singleShot(0, [&] {
        aboutShownModally = About::AboutBox->isVisible() && About::AboutBox->isModal();
        About::AboutBox->done(1);
    });
    QTest::keyClick(&form(), Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(aboutShownModally);
    EXPECT_FALSE(About::AboutBox->isVisible());

    // The window is made active again after the about box, so the Alt+M click reaches it.
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    QTest::keyClick(&form(), Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(form().isMinimized());
}

TEST_F(MainWindowTest, PlainLetterQuitsOnlyWhereTheFocusTakesNoTyping)
{
    auto* edit = child<TsEdit>("FileNameEdit");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Q);
    EXPECT_EQ(edit->text(), "q");
    EXPECT_TRUE(form().isVisible());

    QWidget* checkBox = child("cb_ExactMatch");
    checkBox->setFocus();
    // On a check box, which takes no typing, a plain q closes the window.
    QTest::keyClick(checkBox, Qt::Key_Q);
    EXPECT_FALSE(form().isVisible());
}

TEST_F(MainWindowTest, PlainLetterOnARadioGroupActsAsItsTitleButton)
{
    QWidget* item = child<TLMDRadioGroup>("rg_FindFiles")->Button(1);
    item->setFocus();
    // M on a focused item acts like the title's minimize button, and the focused item is not
    // chosen, so the index stays 0.
    QTest::keyClick(item, Qt::Key_M);
    EXPECT_TRUE(form().isMinimized());
    EXPECT_EQ(child<TLMDRadioGroup>("rg_FindFiles")->ItemIndex(), 0);
}

TEST_F(MainWindowTest, AltQClosesTheWindow)
{
    QTest::keyClick(&form(), Qt::Key_Q, Qt::AltModifier);
    EXPECT_FALSE(form().isVisible());
}
