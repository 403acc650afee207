/*
 * Checks what the busy and idle states do to the main window: which controls they disable and
 * enable, that greyed texts and mode captions keep enough contrast against the pixels behind them,
 * and that both break buttons abort. SearchProtocolTest plays a search through RunSearch,
 * StartSearch, a pumping loop, SetIdleState and ConcludeSearch, with a pump hook that runs test
 * code at a chosen pump. With it the tests cover close requests with and without a search, a break
 * followed by a close, a normal end, an escaping error, and commands tried while a search is still
 * on the stack.
 */
#include "MainWindowFixture.h"

#include "ConclusionUnit.h"

#include "application/Application.h"

#include "ColourContrast.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace {

// Controls that the busy state disables and the idle state enables again.
const char* const switchedControls[] = {"bt_Directory",       "bt_Find",
                                        "bt_SearchDuplicate", "bt_CopyFile",
                                        "bt_MoveFile",        "bt_DeleteFile",
                                        "bt_CopyImage",       "ListView1",
                                        "ButtonPanel",        "rg_FindFiles",
                                        "rg_SearchDuplicate", "byNamePanel",
                                        "byExtensionPanel",   "byDatePanel",
                                        "bySizePanel",        "ExImagePanel",
                                        "NameDuplicatePanel", "ImagesDuplicatePanel"};

// Usable during a search as well.
const char* const untouchedControls[] = {"ToolsPanel",    "bt_About",     "bt_Minimize", "bt_Exit",
                                         "DirectoryEdit", "ImageEnView2", "ProgressBar1"};

} // namespace

TEST_F(MainWindowTest, BusyStateLeavesOnlyBreakAndTheTitleBarTakingInput)
{
    // FindButtonPanel is lit first, as a hover leaves it, so the check below shows that the busy
    // state turns it transparent again.
    child<TLMDPanelFill>("FindButtonPanel")->setTransparent(false);
    form().SetBusyState();

    for (const char* name : switchedControls) {
        EXPECT_FALSE(child(name)->isEnabled()) << name;
    }
    for (const char* name : untouchedControls) {
        EXPECT_TRUE(child(name)->isEnabled()) << name;
    }
    for (const char* name : {"bt_Break", "bt_BreakDuplicate"}) {
        EXPECT_TRUE(child(name)->isEnabled()) << name;
    }
    for (const char* panel : {"BreakButtonPanel", "BreakDuplicateButtonPanel"}) {
        EXPECT_FALSE(child<TLMDPanelFill>(panel)->Transparent()) << panel;
        EXPECT_FALSE(child<TLMDPanelFill>(panel)->TransparentBorder()) << panel;
    }
    EXPECT_FALSE(opaque("FindButtonPanel"));
    EXPECT_FALSE(opaque("SearchDuplicateButtonPanel"));
    // Enabling or disabling shows nothing that was hidden.
    EXPECT_FALSE(shown("bySizePanel"));
}

namespace {

// The ground of a text in the window: the colour that most of its box shows.
QColor GroundOf(const QWidget* text, const QWidget* window, const QImage& shot)
{
    // This is the text's box in window coordinates, read from the grabbed picture of the whole
    // window.
    const QRect area(text->mapTo(window, QPoint(0, 0)), text->size());
    std::map<QRgb, int> shown;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++shown[shot.pixel(x, y)];
        }
    }
    // The most frequent colour wins; on a tie, max_element keeps the first, which is the lowest
    // QRgb in map order.
    return QColor(std::max_element(shown.begin(), shown.end(), [](auto a, auto b) {
                      return a.second < b.second;
                  })->first);
}

} // namespace

// Greyed by a search, the texts of the parameter panels still read on the window's ground
// behind them, as text wants: a contrast of 4.5:1 or more.
TEST_F(MainWindowTest, TextsGreyedByTheBusyStateStayReadable)
{
    // Label10 is given text so that it is not skipped as an empty label.
    child<QLabel>("Label10")->setText(QStringLiteral("/pictures/sample.bmp"));
    form().SetBusyState();
    const std::pair<int, const char*> parameterPanels[] = {
        {0, "byNamePanel"}, {3, "bySizePanel"}, {4, "ExImagePanel"}};
    for (const auto& [findType, panel] : parameterPanels) {
        form().rg_FindFilesChange(findType);
        // The grab is taken after each find type change, so the panel being checked is the one on
        // screen.
        const QImage window = form().grab().toImage();
        // findChildren searches every level below the panel.
        for (QWidget* text : child(panel)->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<QLabel*>(text);
            // Only check boxes and labels with text are measured; every other child is skipped.
            if ((label == nullptr && qobject_cast<QCheckBox*>(text) == nullptr) ||
                (label != nullptr && label->text().isEmpty())) {
                continue;
            }
            const std::string name = text->objectName().toStdString();
            // Each text must be greyed through its panel, so that its disabled colours are the
            // ones measured.
            EXPECT_FALSE(text->isEnabled()) << name;
            const QColor ground = GroundOf(text, &form(), window);
            const QColor ink = text->palette().color(text->foregroundRole());
            EXPECT_GE(TestSupport::ContrastRatio(ink, ground), 4.5)
                << name << " in " << ink.name().toStdString() << " on "
                << ground.name().toStdString();
        }
    }
}

// The mode buttons are disabled by a search while the active one's panel stays lit: both
// captions, the active one on its blue panel, keep a contrast of 4.5:1 or more.
TEST_F(MainWindowTest, ModeButtonCaptionsStayReadableInTheBusyState)
{
    for (const char* mode : {"the start", "bt_FindDuplicate", "bt_FindInFiles"}) {
        // "the start" names no button, so the first round keeps the mode the window opens in.
        if (mode[0] == 'b') {
            QTest::mouseClick(child(mode), Qt::LeftButton);
        }
        form().SetBusyState();
        const QImage window = form().grab().toImage();
        for (const char* name : {"bt_FindDuplicate", "bt_FindInFiles"}) {
            const auto* button = child<TLMDSpeedButton>(name);
            EXPECT_FALSE(button->isEnabled()) << name;
            const QColor ground = GroundOf(button, &form(), window);
            // The disabled button-text colour is used, since both buttons are disabled while busy.
            const QColor ink = button->palette().color(QPalette::Disabled, QPalette::ButtonText);
            EXPECT_GE(TestSupport::ContrastRatio(ink, ground), 4.5)
                << mode << " active, " << name << " in " << ink.name().toStdString() << " on "
                << ground.name().toStdString();
        }
        // The window goes back to idle each round, because the busy state disables the mode button
        // that the next round clicks.
        form().SetIdleState();
    }
}

TEST_F(MainWindowTest, IdleStateRestoresTheStartValues)
{
    form().SetBusyState();
    form().SetIdleState();

    for (const char* name : switchedControls) {
        EXPECT_TRUE(child(name)->isEnabled()) << name;
    }
    for (const char* name : {"bt_Break", "bt_BreakDuplicate"}) {
        EXPECT_FALSE(child(name)->isEnabled()) << name;
    }
    for (const char* panel : {"BreakButtonPanel", "BreakDuplicateButtonPanel"}) {
        EXPECT_TRUE(child<TLMDPanelFill>(panel)->Transparent()) << panel;
        EXPECT_TRUE(child<TLMDPanelFill>(panel)->TransparentBorder()) << panel;
    }
    // Idle enables the panels again but shows none that were hidden: the window still starts in
    // Find in files with the name panel.
    EXPECT_FALSE(shown("FindDuplicatePanel"));
    EXPECT_FALSE(shown("ExImagePanel"));
}

TEST_F(MainWindowTest, BothBreakButtonsAbortTheSearch)
{
    form().SetBusyState();
    for (const char* name : {"bt_Break", "bt_BreakDuplicate"}) {
        // The flag is cleared before each click, so each button must set it on its own.
        MainUnit::SearchAborted = false;
        QTest::mouseClick(child(name), Qt::LeftButton);
        EXPECT_TRUE(MainUnit::SearchAborted) << name;
    }
}

// A stand-in for a search: the protocol every search follows, pumping at every step.
class SearchProtocolTest : public MainWindowTest {
  protected:
    int pumps = 0;
    bool waitWindowShownDuringSearch = false;

    void runSearch(int steps, const std::function<void(int)>& atPump)
    {
        // Each pump runs the hook, which counts it and passes the count to the test's code.
        SetPumpHook([this, atPump] { atPump(++pumps); });
        form().RunSearch([&] {
            form().StartSearch();
            // The loop ends on SearchStopped, which a close request sets, or after steps steps
            // with one pump each.
            for (int step = 0; step < steps && !MainUnit::SearchStopped; ++step) {
                ProcessPendingMessages();
                // An abort is checked after the pump: the window goes idle and the loop ends
                // early.
                if (MainUnit::SearchAborted) {
                    form().SetIdleState();
                    break;
                }
                // Read after each pump, so a wait window opened by a close request at that pump is
                // seen.
                waitWindowShownDuringSearch |= ConclusionUnit::ConclusionForm->isVisible();
            }
            // Whether ended or broken, the same close-out follows; a pending close request takes
            // effect in ConcludeSearch.
            form().SetIdleState();
            form().ConcludeSearch();
        });
    }
};

TEST_F(SearchProtocolTest, CloseRequestWithNoSearchRunningEndsTheProgram)
{
    bool waitWindowShown = true;
    // The click is posted to run inside RunApplication's event loop. With no search running, it
    // ends that loop and the program.
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(child("bt_Exit"), Qt::LeftButton);
        waitWindowShown = ConclusionUnit::ConclusionForm->isVisible();
        EXPECT_EQ(MainUnit::FoundPaths, nullptr);
        EXPECT_EQ(MainUnit::FoundSizes, nullptr);
        EXPECT_EQ(MainUnit::FoundLastWrites, nullptr);
    });
    RunApplication();

    EXPECT_FALSE(waitWindowShown);
    EXPECT_EQ(MainUnit::MainForm, nullptr);
}

TEST_F(SearchProtocolTest, CloseRequestDuringASearchShowsTheWaitWindowAndClosesAtItsEnd)
{
    runSearch(10, [this](int pump) {
        // At pump 3 the close is put off: the window stays open, the stop flag is set and the
        // found paths are kept until the search ends.
        if (pump == 3) {
            QTest::mouseClick(child("bt_Exit"), Qt::LeftButton);
            EXPECT_TRUE(form().isVisible());
            EXPECT_TRUE(MainUnit::SearchStopped);
            EXPECT_NE(MainUnit::FoundPaths, nullptr);
        }
    });

    // The stop flag ends the loop after the step of pump 3.
    EXPECT_EQ(pumps, 3);
    EXPECT_TRUE(waitWindowShownDuringSearch);
    EXPECT_TRUE(ConclusionUnit::ConclusionForm->StayOnTop());
    EXPECT_TRUE(ConclusionUnit::ConclusionForm->ScreenCenter());
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(ConclusionUnit::ConclusionForm->isVisible());
    EXPECT_EQ(MainUnit::FoundPaths, nullptr);
    EXPECT_TRUE(MainUnit::SearchStopped);
    EXPECT_FALSE(MainUnit::SearchAborted);
}

TEST_F(SearchProtocolTest, FurtherCloseRequestWhileWindingDownIsRefusedAgain)
{
    // The search keeps going for two more steps after the request (a slow stop).
    int stepsAfterRequest = 0;
    // This hook asks to close at pumps 2 and 3. The loop below ignores SearchStopped and runs all
    // four steps, so three steps follow the first request.
    SetPumpHook([&] {
        ++pumps;
        if (pumps == 2 || pumps == 3) {
            form().bt_ExitClick();
            EXPECT_TRUE(form().isVisible()) << pumps;
            EXPECT_NE(MainUnit::FoundPaths, nullptr) << pumps;
            EXPECT_TRUE(ConclusionUnit::ConclusionForm->isVisible()) << pumps;
        }
    });
    form().RunSearch([&] {
        form().StartSearch();
        for (int step = 0; step < 4; ++step) {
            ProcessPendingMessages();
            stepsAfterRequest += MainUnit::SearchStopped ? 1 : 0;
        }
        form().SetIdleState();
        form().ConcludeSearch();
    });

    EXPECT_EQ(stepsAfterRequest, 3);
    EXPECT_FALSE(form().isVisible());
}

TEST_F(SearchProtocolTest, BreakThenCloseStillEndsTheProgramAtTheSearchEnd)
{
    runSearch(10, [this](int pump) {
        // Break and close come at the same pump; the loop sees the abort first, and the close
        // still ends the program when the search concludes.
        if (pump == 2) {
            QTest::mouseClick(child("bt_Break"), Qt::LeftButton);
            form().bt_ExitClick();
        }
    });

    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(MainUnit::SearchAborted);
}

TEST_F(SearchProtocolTest, SearchThatEndsNormallyLeavesTheWindowIdleAndOpen)
{
    // Every pump during the search sees bt_Find disabled.
    runSearch(3, [this](int) { EXPECT_FALSE(child("bt_Find")->isEnabled()); });

    EXPECT_EQ(pumps, 3);
    EXPECT_TRUE(form().isVisible());
    EXPECT_TRUE(child("bt_Find")->isEnabled());
    EXPECT_FALSE(child("bt_Break")->isEnabled());
    // SearchStopped is set at the end even though nothing asked to stop.
    EXPECT_TRUE(MainUnit::SearchStopped);
    EXPECT_FALSE(MainUnit::SearchAborted);
}

TEST_F(SearchProtocolTest, ErrorEscapingASearchIsShownAndLeavesTheWindowIdle)
{
    QString shownMessage;
    SetMessageBoxHook([&](const QString& text) { shownMessage = text; });
    form().RunSearch([&] {
        form().StartSearch();
        // The error leaves the body right after StartSearch; RunSearch must show its text and
        // restore the idle state.
        throw std::runtime_error("disk gone");
    });

    EXPECT_EQ(shownMessage, "disk gone");
    EXPECT_TRUE(child("bt_Find")->isEnabled());
    EXPECT_FALSE(child("bt_Break")->isEnabled());
    EXPECT_TRUE(MainUnit::SearchStopped);
    EXPECT_FALSE(MainUnit::SearchAborted);
    EXPECT_TRUE(form().isVisible());
}

TEST_F(SearchProtocolTest, NoCommandStartsWhileASearchIsOnTheStackEvenWhenTheWindowLooksIdle)
{
    int nestedRuns = 0;
    runSearch(3, [&](int pump) {
        // At the first pump the window is made to look idle while the search body is still
        // running.
        if (pump == 1) {
            // As after a walk's abort: idle again while the search still runs.
            form().SetIdleState();
            QTest::mouseClick(child("bt_FindDuplicate"), Qt::LeftButton);
            QTest::keyClick(child("rg_FindFiles"), Qt::Key_Down);
            // A nested RunSearch must not run its body while another search is on the stack.
            form().RunSearch([&] { ++nestedRuns; });
        }
    });

    EXPECT_EQ(nestedRuns, 0);
    // Neither the mode click nor the arrow key changed anything during the search.
    EXPECT_TRUE(shown("FindInFilesPanel"));
    EXPECT_EQ(child<TLMDRadioGroup>("rg_FindFiles")->ItemIndex(), 0);
    // Afterwards the same click works.
    QTest::mouseClick(child("bt_FindDuplicate"), Qt::LeftButton);
    EXPECT_TRUE(shown("FindDuplicatePanel"));
}
