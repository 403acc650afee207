/*
 * Tests TForm, a frameless window that draws a two-pixel border in its colour and reports through
 * the CloseQuery, Close, Show and MouseDown signals. A CloseQuery handler can veto a close, and
 * Close is sent only when a close goes ahead. Escape and Return leave the form shown, and presses
 * on a child that stops propagation are not reported. done() asks CloseQuery as close() does, and
 * a close during exec() returns 2. A dialog is centred on the active form, and done() inside Show
 * ends the showing.
 */
#include "controls/TForm.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Form, IsBorderlessWithATwoPixelBorderInItsColour)
{
    TForm form;
    form.setColor(QColor(0, 134, 198));
    form.resize(40, 30);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    const QImage picture = form.grab().toImage();
    // The corners and a point on the bottom edge lie in the border, while (2, 2) is the first
    // pixel inside a two-pixel border.
    for (const QPoint& place : {QPoint(0, 0), QPoint(1, 1), QPoint(39, 29), QPoint(20, 28)}) {
        EXPECT_EQ(picture.pixelColor(place), QColor(0, 134, 198)) << place.x() << "," << place.y();
    }
    EXPECT_NE(picture.pixelColor(2, 2), QColor(0, 134, 198));
}

TEST(Form, AsksBeforeClosingAndReportsTheClose)
{
    for (const bool allowed : {false, true}) {
        TForm form;
        QObject::connect(&form, &TForm::CloseQuery,
                         [allowed](bool& CanClose) { CanClose = allowed; });
        QSignalSpy closes(&form, &TForm::Close);
        form.show();
        form.close();
        EXPECT_EQ(form.isVisible(), !allowed);
        EXPECT_EQ(closes.count(), allowed ? 1 : 0);
    }
}

TEST(Form, ReportsEachShowingAndIgnoresTheDialogKeys)
{
    TForm form;
    QSignalSpy shows(&form, &TForm::Show);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Escape and Return, which would close a dialog, must leave the form shown.
    QTest::keyClick(&form, Qt::Key_Escape);
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    form.hide();
    form.show();
    EXPECT_EQ(shows.count(), 2);
}

TEST(Form, ReportsPressesOnItselfButNotOnItsControls)
{
    TForm form;
    form.resize(200, 100);
    auto* child = new QWidget(&form);
    child->setGeometry(100, 0, 100, 100);
    // Presses on the child do not propagate to the form, so only the first press is reported.
    child->setAttribute(Qt::WA_NoMousePropagation);
    QSignalSpy downs(&form, &TForm::MouseDown);
    form.show();
    QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mousePress(child, Qt::LeftButton, {}, QPoint(10, 20));
    ASSERT_EQ(downs.count(), 1);
    // The signal carries the press point in form coordinates, x first and then y.
    EXPECT_EQ(downs.at(0).at(0).toInt(), 10);
    EXPECT_EQ(downs.at(0).at(1).toInt(), 20);
}

TEST(Form, AModalResultEndsTheShowingAsACloseDoes)
{
    for (const bool allowed : {false, true}) {
        TForm form;
        int queries = 0;
        QObject::connect(&form, &TForm::CloseQuery, [&](bool& CanClose) {
            ++queries;
            CanClose = allowed;
        });
        QSignalSpy closes(&form, &TForm::Close);
        bool stayedOpen = false;
        // Runs once exec()'s loop has started. done(6) is vetoed when allowed is false; the
        // handler is then dropped and done(1) ends the loop without asking again, so both runs see
        // one query and one Close.
        QTimer::singleShot(0, &form, [&] {
            form.done(6);
            stayedOpen = form.isVisible();
            if (stayedOpen) {
                QObject::disconnect(&form, &TForm::CloseQuery, nullptr, nullptr);
                form.done(1);
            }
        });
        const int result = form.exec();
        EXPECT_EQ(stayedOpen, !allowed);
        EXPECT_EQ(result, allowed ? 6 : 1);
        EXPECT_EQ(queries, 1);
        EXPECT_EQ(closes.count(), 1);
    }
}

TEST(Form, ClosingAModalFormAsksOnceAndGivesTwo)
{
    TForm form;
    int queries = 0;
    QObject::connect(&form, &TForm::CloseQuery, [&](bool&) { ++queries; });
    QTimer::singleShot(0, &form, [&] { form.close(); });
    // A plain close during exec() ends it with 2 after a single CloseQuery, with the handler
    // leaving CanClose as it was given.
    EXPECT_EQ(form.exec(), 2);
    EXPECT_EQ(queries, 1);
}

TEST(Form, ADialogIsCentredOnTheWindowActiveWhenItFirstShows)
{
    TForm owner;
    owner.setGeometry(100, 80, 400, 300);
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    TForm dialog;
    // On first show the dialog must take the centre of the form that was active, whatever its own
    // size.
    dialog.setMainFormCenter(true);
    dialog.resize(100, 50);
    dialog.show();
    EXPECT_EQ(dialog.geometry().center(), owner.geometry().center());
}

TEST(Form, AResultGivenWhileTheFormIsBeingShownEndsTheShowing)
{
    TForm form;
    // done() called from the Show handler, while exec() is still showing the form, must end exec()
    // with 6 and hide the form.
    QObject::connect(&form, &TForm::Show, [&] { form.done(6); });
    EXPECT_EQ(form.exec(), 6);
    EXPECT_FALSE(form.isVisible());
}
