/*
 * Sends keys to a TLMDSpinEdit stepped by 10 and paged by 20. Its Value and shown text are
 * expected to move only by steps, to stop at the range ends and to ignore typed digits. A second
 * test checks the default 0 to 100 range and the read-only inner line edit. It also checks that
 * the repeat interval comes back through the style's click auto-repeat hint.
 */
#include "controls/TLMDSpinEdit.h"

#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct StepCase {
    const char* keys;
    std::vector<Qt::Key> presses;
    int value;
};

} // namespace

TEST(SpinEdit, StepsThroughItsRangeAndCannotBeTypedInto)
{
    // Three Up presses give 30. Seven Page Up presses would reach 140 and twelve Up presses 120,
    // both held at 100. Down at 0 stays 0. Digits and Backspace change nothing, so Up, Backspace,
    // 7 leaves 10.
    const StepCase cases[] = {
        {"three steps up", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, 30},
        {"down at the minimum", {Qt::Key_Down}, 0},
        {"page up", {Qt::Key_PageUp}, 20},
        {"page up past the maximum", std::vector<Qt::Key>(7, Qt::Key_PageUp), 100},
        {"up past the maximum", std::vector<Qt::Key>(12, Qt::Key_Up), 100},
        {"typed digits", {Qt::Key_5, Qt::Key_0}, 0},
        {"typed digits after a step", {Qt::Key_Up, Qt::Key_Backspace, Qt::Key_7}, 10},
    };
    for (const StepCase& step : cases) {
        SCOPED_TRACE(step.keys);
        TLMDSpinEdit edit;
        edit.setIncrement(10);
        edit.setPageIncrement(20);
        for (const Qt::Key key : step.presses) {
            QTest::keyClick(&edit, key);
        }
        EXPECT_EQ(edit.Value(), step.value);
        EXPECT_EQ(edit.text(), QString::number(step.value));
    }
}

TEST(SpinEdit, KeepsZeroToHundredUnlessSetAndTakesItsRepeatInterval)
{
    TLMDSpinEdit edit;
    EXPECT_EQ(edit.minimum(), 0);
    EXPECT_EQ(edit.maximum(), 100);
    EXPECT_EQ(edit.Value(), 0);
    // The inner line edit is read-only, so typing cannot change the text.
    EXPECT_TRUE(edit.findChild<QLineEdit*>()->isReadOnly());
    edit.setRepeatInterval(10);
    EXPECT_EQ(edit.style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, &edit), 10);
}
