/*
 * Drives a modal About box through the Qt test tools. A zero-delay timer runs steps inside the
 * modal loop, so clicks, keys and pointer moves reach the shown box. The tests check which inputs
 * close it with result 1 and which leave it open, the margin drag, the hover look of the Ok panel,
 * the link's hook, and the texts shown.
 */
#include "About.h"

#include "application/Application.h"
#include "shell/WebAddress.h"

#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// An About box as start-up makes it: built, then its creation event raised.
struct AboutBoxFixture : ::testing::Test {
    TAboutBox box;

    // Raising the creation event here makes each test start from a box as start-up leaves it.
    AboutBoxFixture() { ApplicationDetail::RaiseCreate(&box); }

    // Shows the box modally, runs the steps inside the modal loop and returns its modal
    // result; a step list that leaves the box open makes the test close it with Ok.
    int ShowModallyAnd(const std::function<void()>& steps)
    {
        // This stays empty if the timer never ran inside the modal loop. That case is reported as
        // a failure and counted as staying open.
        std::optional<bool> stayedOpen;
        // With zero delay and the box as context, the lambda runs once ShowFormModal has entered
        // its event loop.
        QTimer::singleShot(0, &box, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
            steps();
            stayedOpen = box.isVisible();
            if (*stayedOpen) {
                // Ending the modal loop here lets ShowFormModal return even when the steps did not
                // close the box.
                box.done(-1);
            }
        });
        const int result = ShowFormModal(&box);
        EXPECT_TRUE(stayedOpen.has_value());
        // An open box maps to -1, StayedOpen, whatever done() passed, so only a real close reports
        // its own result.
        return stayedOpen.value_or(true) ? -1 : result;
    }

    QPoint Centre(QWidget* widget) const { return widget->rect().center(); }
};

// The modal result that stands for "the box stayed open" in these tests.
constexpr int StayedOpen = -1;

} // namespace

TEST_F(AboutBoxFixture, ShowsTheHelpTextOnceHoweverOftenItIsShown)
{
    const QString expected = QStringLiteral(
        " \nThree steps of working with program\n\n \nStep 1. Select a directory for search. \n \n"
        "Step 2. Select mode (find in files or find duplicate) and type of search. Click "
        "\"Search\" button. \n \nStep 3. In the files list, select required and perform the "
        "necessary file operations (copy, move, delete). \n \n\n \nTo perform a new search, "
        "repeat the steps above. ");
    // Showing twice must not add the help text a second time.
    EXPECT_EQ(ShowModallyAnd([] {}), StayedOpen);
    EXPECT_EQ(ShowModallyAnd([] {}), StayedOpen);
    EXPECT_EQ(box.RichView1->document()->toPlainText(), expected);
}

TEST_F(AboutBoxFixture, OkAndItsAcceleratorCloseWithResultOne)
{
    // Each close must also hide the box, as the check after the click shows.
    EXPECT_EQ(ShowModallyAnd([&] { QTest::mouseClick(box.bt_OKAbout, Qt::LeftButton); }), 1);
    EXPECT_FALSE(box.isVisible());
    // Alt+O is the accelerator of the "&Ok" caption.
    EXPECT_EQ(ShowModallyAnd([&] { QTest::keyClick(&box, Qt::Key_O, Qt::AltModifier); }), 1);
    // The help text takes no typing, so the letter alone is enough there, in either case.
    EXPECT_EQ(ShowModallyAnd([&] {
                  box.RichView1->setFocus();
                  QTest::keyClick(box.RichView1, Qt::Key_O);
              }),
              1);
    EXPECT_EQ(ShowModallyAnd([&] {
                  box.RichView1->setFocus();
                  QTest::keyClick(box.RichView1, Qt::Key_O, Qt::ShiftModifier);
              }),
              1);
}

TEST_F(AboutBoxFixture, EnterAndEscapeLeaveTheBoxOpen)
{
    // Each key is sent first to the box and then to the focused help text.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        EXPECT_EQ(ShowModallyAnd([&] {
                      QTest::keyClick(&box, key);
                      box.RichView1->setFocus();
                      QTest::keyClick(box.RichView1, key);
                  }),
                  StayedOpen)
            << key;
    }
}

TEST_F(AboutBoxFixture, TheMarginDragsTheBoxWithAnyButtonButItsContentsDoNot)
{
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // Presses at from, moves 15 right and 7 down, releases, and returns how far the box moved.
    const auto dragBy = [&](QWidget* start, QPoint from, Qt::MouseButton button) {
        const QPoint before = box.pos();
        QTest::mousePress(start, button, {}, from);
        QTest::mouseMove(start, from + QPoint(15, 7));
        QTest::mouseRelease(start, button, {}, from + QPoint(15, 7));
        return box.pos() - before;
    };

    // Presses that start on a child widget must not move the box.
    EXPECT_EQ(dragBy(box.ProductName, QPoint(3, 3), Qt::LeftButton), QPoint(0, 0));
    EXPECT_EQ(dragBy(box.Panel1, QPoint(150, 250), Qt::LeftButton), QPoint(0, 0));
    EXPECT_EQ(dragBy(box.RichView1->viewport(), QPoint(50, 50), Qt::LeftButton), QPoint(0, 0));
    EXPECT_EQ(dragBy(box.bt_OKAbout, QPoint(10, 10), Qt::LeftButton), QPoint(0, 0));
    // After each release no drag may be left active.
    EXPECT_FALSE(About::Drag.DragActive);

    // The strip under the texts, left of the Ok panel, and the left margin.
    EXPECT_EQ(dragBy(&box, QPoint(100, 320), Qt::LeftButton), QPoint(15, 7));
    // The right button drags from the margin too.
    EXPECT_EQ(dragBy(&box, QPoint(6, 150), Qt::RightButton), QPoint(15, 7));
    EXPECT_FALSE(About::Drag.DragActive);
}

TEST_F(AboutBoxFixture, PointerOverOkMakesItsPanelOpaqueWithoutABoldCaption)
{
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // The same point as the margin strip in the drag test, away from Ok, where the panel rests
    // transparent.
    QTest::mouseMove(&box, QPoint(100, 320));
    ASSERT_TRUE(box.OKPanel->Transparent());

    QTest::mouseMove(box.bt_OKAbout, Centre(box.bt_OKAbout));
    EXPECT_FALSE(box.OKPanel->Transparent());
    // Hovering lights the panel in this colour and the caption's enter colour white, but the font
    // stays normal weight.
    EXPECT_EQ(box.OKPanel->Color(), QColor(0, 134, 198));
    EXPECT_EQ(box.bt_OKAbout->EnterColor(), QColor(Qt::white));
    EXPECT_FALSE(box.bt_OKAbout->font().bold());

    QTest::mouseMove(&box, QPoint(100, 320));
    EXPECT_TRUE(box.OKPanel->Transparent());
    EXPECT_FALSE(box.bt_OKAbout->font().bold());
}

TEST_F(AboutBoxFixture, TheLinkAsksTheBrowserForTheMakersPageAndTheBoxStaysOpen)
{
    std::vector<QUrl> opened;
    // The hook catches the request instead of opening a browser. Passing an empty hook afterwards
    // removes it.
    SetOpenWebAddressHook([&](const QUrl& address) { opened.push_back(address); });
    // Clicking the link must not close the box.
    EXPECT_EQ(ShowModallyAnd([&] { QTest::mouseClick(box.Label4, Qt::LeftButton); }), StayedOpen);
    SetOpenWebAddressHook({});
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened.front(), QUrl("https://tarvo.example/"));
    EXPECT_TRUE(box.Label4->text().endsWith(QStringLiteral("https://tarvo.example/")));
}

TEST_F(AboutBoxFixture, ShowsTheProductVersionRequirementsAndLink)
{
    // These are the texts the box holds right after the creation event raised by the fixture.
    EXPECT_EQ(box.ProductName->text(), "Tarvo Pixquest Demo");
    EXPECT_EQ(box.Version->text(), "Version 1.0");
    EXPECT_EQ(box.Label1->text(),
              QStringLiteral("Minimum System Requirements:\n\nPC with: \nCPU 2.0 "
                             "GHz, \n1 Gb of memory, \nvideo card,\nWindows "
                             "All\n(Windows XP, Windows Vista, Windows 7 and "
                             "more\u2026)."));
    EXPECT_EQ(box.Label2->text(), "More software Tarvo:");
    EXPECT_EQ(box.Label4->text(), "Tarvo: https://tarvo.example/");
    EXPECT_EQ(box.bt_OKAbout->Caption(), "&Ok");
}
