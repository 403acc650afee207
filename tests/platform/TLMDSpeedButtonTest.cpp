/*
 * Checks TLMDSpeedButton inside a ButtonWindow: a window with a panel holding the button, plus a
 * check box and a line edit that can take focus. QTest sends pointer moves, clicks and key
 * presses, and QSignalSpy counts the button's MouseEnter, MouseExit and Click signals. Grabbed
 * images show whether the hover colour is drawn. The cases cover hovering, clicking and the
 * accelerator letter taken from the caption, each while enabled, disabled, hidden or inside a
 * disabled panel. They also cover pointer state kept across disabling and hiding.
 */
#include "controls/TLMDSpeedButton.h"
#include "controls/TLMDCheckBox.h"
#include "controls/TLMDPanelFill.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window with a panel holding a speed button, a check box and an edit box.
struct ButtonWindow {
    // Declared first, so it exists before the children below are created with it as parent; as
    // their parent it deletes them when the struct goes.
    QWidget window;
    TLMDPanelFill* panel = new TLMDPanelFill(&window);
    TLMDSpeedButton* button = new TLMDSpeedButton(panel);
    TLMDCheckBox* checkBox = new TLMDCheckBox(&window);
    QLineEdit* edit = new QLineEdit(&window);

    ButtonWindow()
    {
        window.resize(300, 200);
        panel->setGeometry(10, 10, 120, 60);
        // The button sits at 10, 10 inside the panel, which itself sits at 10, 10, so in window
        // terms it covers x 20 to 92 and y 20 to 65. (40, 30) lies on it and (200, 180) lies clear
        // of every child.
        button->setGeometry(10, 10, 73, 46);
        checkBox->setGeometry(10, 100, 100, 20);
        edit->setGeometry(10, 130, 100, 20);
    }

    void Show()
    {
        window.show();
        window.activateWindow();
        // A failed ASSERT here ends only Show; the calling test records the failure and carries
        // on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// What the button reports of the pointer entering and leaving it.
struct PointerReports {
    QSignalSpy enters;
    QSignalSpy exits;

    // The spies count only signals sent after construction.
    explicit PointerReports(TLMDSpeedButton* button)
        : enters(button, &TLMDSpeedButton::MouseEnter), exits(button, &TLMDSpeedButton::MouseExit)
    {
    }
};

struct HoverCase {
    const char* situation;
    bool buttonEnabled;
    bool panelEnabled;
    // How many enters, and later exits, the case expects.
    int reports;
};

} // namespace

TEST(SpeedButton, ReportsThePointerEnteringAndLeavingOnlyWhileItTakesInput)
{
    const HoverCase cases[] = {
        {"enabled", true, true, 1},
        {"disabled button", false, true, 0},
        {"inside a disabled panel", true, false, 0},
    };
    for (const HoverCase& hover : cases) {
        SCOPED_TRACE(hover.situation);
        ButtonWindow form;
        form.button->setEnabled(hover.buttonEnabled);
        form.panel->setEnabled(hover.panelEnabled);
        form.Show();
        PointerReports reports(form.button);

        // Starting from an empty spot makes the next move a real entry.
        QTest::mouseMove(&form.window, QPoint(200, 180));
        QTest::mouseMove(&form.window, QPoint(40, 30));
        EXPECT_EQ(reports.enters.count(), hover.reports);
        // No exit is reported while the pointer stays over the button.
        EXPECT_EQ(reports.exits.count(), 0);
        QTest::mouseMove(&form.window, QPoint(200, 180));
        EXPECT_EQ(reports.enters.count(), hover.reports);
        EXPECT_EQ(reports.exits.count(), hover.reports);
    }
}

TEST(SpeedButton, ClickedWithTheMouseReportsClick)
{
    ButtonWindow form;
    form.Show();
    QSignalSpy clicks(form.button, &TLMDSpeedButton::Click);
    // (20, 20) is in the button's own coordinates, inside its 73 x 46 area.
    QTest::mouseClick(form.button, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicks.count(), 1);
    form.button->setEnabled(false);
    QTest::mouseClick(form.button, Qt::LeftButton, {}, QPoint(20, 20));
    // The click on the disabled button adds nothing to the count.
    EXPECT_EQ(clicks.count(), 1);
}

namespace {

struct AcceleratorCase {
    const char* situation;
    bool focusOnEdit;
    Qt::KeyboardModifiers modifiers;
    bool clicks;
};

} // namespace

TEST(SpeedButton, AnswersItsAcceleratorLetterAlsoWhenOnlyItsPictureIsDrawn)
{
    // With the check box focused, q, Shift+Q and Alt+Q all click. With the edit focused only Alt+Q
    // does, and the plain letters are typed into the edit instead.
    const AcceleratorCase cases[] = {
        {"Alt+Q, check box focused", false, Qt::AltModifier, true},
        {"q, check box focused", false, Qt::NoModifier, true},
        {"Q, check box focused", false, Qt::ShiftModifier, true},
        {"Alt+Q, edit focused", true, Qt::AltModifier, true},
        {"q, edit focused", true, Qt::NoModifier, false},
        {"Q, edit focused", true, Qt::ShiftModifier, false},
    };
    for (const AcceleratorCase& key : cases) {
        SCOPED_TRACE(key.situation);
        ButtonWindow form;
        form.button->setCaption(QStringLiteral("&Quit"));
        // The caption is not drawn, yet its accelerator letter is expected to work.
        form.button->setShowCaption(false);
        form.Show();
        // The cast gives both branches of the conditional the common type QWidget*.
        QWidget* focus = key.focusOnEdit ? static_cast<QWidget*>(form.edit) : form.checkBox;
        focus->setFocus();
        QSignalSpy clicks(form.button, &TLMDSpeedButton::Click);

        QTest::keyClick(focus, Qt::Key_Q, key.modifiers);
        EXPECT_EQ(clicks.count(), key.clicks ? 1 : 0);
        // The edit holds text only when it had focus and the key did not click. For example, q
        // with the edit focused leaves it non-empty.
        EXPECT_EQ(form.edit->text().isEmpty(), !(key.focusOnEdit && !key.clicks));
    }
}

TEST(SpeedButton, IgnoresItsAcceleratorWhileDisabledHiddenOrInADisabledPanel)
{
    // Disabled button, disabled panel, hidden button, and a caption without an ampersand, which
    // has no accelerator.
    const std::function<void(ButtonWindow&)> situations[] = {
        [](ButtonWindow& form) { form.button->setEnabled(false); },
        [](ButtonWindow& form) { form.panel->setEnabled(false); },
        [](ButtonWindow& form) { form.button->hide(); },
        [](ButtonWindow& form) { form.button->setCaption(QStringLiteral("Quit")); },
    };
    for (const auto& situation : situations) {
        ButtonWindow form;
        form.button->setCaption(QStringLiteral("&Quit"));
        situation(form);
        form.Show();
        form.checkBox->setFocus();
        QSignalSpy clicks(form.button, &TLMDSpeedButton::Click);
        // Both Alt+Q and plain q are tried, and neither may click.
        QTest::keyClick(form.checkBox, Qt::Key_Q, Qt::AltModifier);
        QTest::keyClick(form.checkBox, Qt::Key_Q);
        EXPECT_EQ(clicks.count(), 0);
    }
}

TEST(SpeedButton, TakesTheLetterAfterTheAmpersandAsAccelerator)
{
    TLMDSpeedButton button;
    // The letter comes back in upper case, so "&ok" gives 'O'. A doubled ampersand is a plain one,
    // and it yields a null QChar just as a caption with no ampersand does.
    const std::pair<QString, QChar> captions[] = {
        {QStringLiteral("&Info"), QLatin1Char('I')},
        {QStringLiteral("&ok"), QLatin1Char('O')},
        {QStringLiteral("Disks && Folders"), QChar()},
        {QStringLiteral("Search"), QChar()},
    };
    for (const auto& [caption, letter] : captions) {
        button.setCaption(caption);
        EXPECT_EQ(button.AcceleratorLetter(), letter) << caption.toStdString();
    }
}

TEST(SpeedButton, DrawsItsCaptionInTheHoverColourWhilePointedAtOrHeldDown)
{
    ButtonWindow form;
    form.button->setCaption(QStringLiteral("Search"));
    form.button->setFont(QFont(QStringLiteral("Liberation Sans"), 20, QFont::Bold));
    form.button->setFontColor(QColor(0, 0, 255));
    form.button->setEnterColor(QColor(0, 255, 0));
    form.Show();
    // Scans the whole grab for any nearly pure green pixel, the hover colour, which the blue
    // caption colour cannot pass for.
    const auto drawnInHoverColour = [&] {
        const QImage picture = form.button->grab().toImage();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                if (pixel.green() > 200 && pixel.red() < 60 && pixel.blue() < 60) {
                    return true;
                }
            }
        }
        return false;
    };

    EXPECT_FALSE(drawnInHoverColour());
    // (40, 30) in the window lies on the button.
    QTest::mouseMove(&form.window, QPoint(40, 30));
    EXPECT_TRUE(drawnInHoverColour());
    form.button->setEnabled(false);
    // Disabled, the button drops the hover colour though the pointer has not moved.
    EXPECT_FALSE(drawnInHoverColour());
    form.button->setEnabled(true);
    QTest::mouseMove(&form.window, QPoint(200, 180));
    EXPECT_FALSE(drawnInHoverColour());
    form.button->setDown(true);
    // Held down, the button shows the hover colour again with the pointer away.
    EXPECT_TRUE(drawnInHoverColour());
}

// A picture whose lines take the colour of the panel lit behind it keeps its shape in the
// pointer-over look: it is traced in the hover colour, one pixel around. A strip with a
// pointer-over picture of its own shows that one untraced.
TEST(SpeedButton, TracesItsPictureInTheHoverColourWhilePointedAtOrHeldDown)
{
    const QColor lit(0, 134, 198);
    const QColor hover(Qt::white);
    struct Case {
        const char* situation;
        int numGlyphs;
        bool enabled;
        bool pointedAt;
        bool heldDown;
        bool traced;
    };
    const Case cases[] = {
        {"at rest", 1, true, false, false, false},
        {"pointed at", 1, true, true, false, true},
        {"held down", 1, true, false, true, true},
        {"pointed at while disabled", 1, false, true, false, false},
        {"pointed at, with a pointer-over picture", 5, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        ButtonWindow form;
        form.panel->setColor(lit);
        // At 0, 0 the button's coordinates match the panel's, so panel pixels can be read as
        // button pixels.
        form.button->setGeometry(0, 0, 30, 30);
        form.button->setShowCaption(false);
        form.button->setEnterColor(hover);
        // One picture, or a strip of five, each a solid square in the panel's colour.
        QPixmap strip(24 * c.numGlyphs, 24);
        // The square is the panel's own colour, so only a trace in the hover colour makes its edge
        // visible.
        strip.fill(lit);
        form.button->setGlyph(strip);
        // The five-picture case supplies its own pointer-over picture, which is expected to appear
        // without the trace.
        form.button->setNumGlyphs(c.numGlyphs);
        form.button->setEnabled(c.enabled);
        form.Show();
        // (25, 25) in the window is (15, 15) in the panel, inside the button.
        QTest::mouseMove(&form.window, c.pointedAt ? QPoint(25, 25) : QPoint(200, 180));
        form.button->setDown(c.heldDown);

        // The square, centred in the 30-pixel button, starts at 3; the trace lies around it.
        const QImage drawn = form.panel->grab().toImage();
        // Held down, the picture is drawn one pixel right and down, so the probe moves with it.
        const int offset = c.heldDown ? 1 : 0;
        // With the 24-pixel square starting at 3, column 2 is the first column outside its left
        // edge, taken on the middle row 15.
        const QColor around = drawn.pixelColor(2 + offset, 15 + offset);
        EXPECT_EQ(around, c.traced ? hover : lit);
        if (c.enabled) {
            EXPECT_EQ(drawn.pixelColor(15 + offset, 15 + offset), lit) << "the picture as it is";
        }
    }
}

// The panel is disabled while the pointer moves within the button and enabled again before the
// pointer leaves. The leave is still expected once, matching the single enter.
TEST(SpeedButton, ReportsTheLeaveOfAPointerThatEnteredBeforeAPauseWhileDisabled)
{
    ButtonWindow form;
    form.Show();
    PointerReports reports(form.button);
    QTest::mouseMove(&form.window, QPoint(40, 30));
    form.panel->setEnabled(false);
    QTest::mouseMove(&form.window, QPoint(45, 35));
    form.panel->setEnabled(true);
    QTest::mouseMove(&form.window, QPoint(200, 180));
    EXPECT_EQ(reports.enters.count(), 1);
    EXPECT_EQ(reports.exits.count(), 1);
}

TEST(SpeedButton, HiddenWithItsWindowUnderThePointerReportsThePointerLeaving)
{
    ButtonWindow form;
    form.Show();
    PointerReports reports(form.button);
    QTest::mouseMove(&form.window, QPoint(40, 30));
    ASSERT_EQ(reports.enters.count(), 1);

    form.window.hide();
    // Hiding the window with the pointer over the button reports the leave and clears underMouse.
    EXPECT_EQ(reports.exits.count(), 1);
    EXPECT_FALSE(form.button->underMouse());
    // Shown again, it reports nothing until the pointer comes.
    form.Show();
    // Showing it again reports no entry, since the pointer has not moved.
    EXPECT_EQ(reports.enters.count(), 1);
    EXPECT_EQ(reports.exits.count(), 1);
    form.window.hide();
    // With no entry since the last leave, a second hide reports no further leave.
    EXPECT_EQ(reports.exits.count(), 1);
}
