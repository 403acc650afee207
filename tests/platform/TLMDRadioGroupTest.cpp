/*
 * Drives TLMDRadioGroup by mouse, keyboard and code and checks that Change fires only when the
 * chosen item really changes, with ItemIndex already updated when it does. Other tests check that
 * one button is checked at a time, that a shorter list drops an index it can no longer hold, and
 * that the caption font follows the group's font until one is given.
 */
#include "controls/TLMDRadioGroup.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ChoiceCase {
    const char* action;
    std::function<void(TLMDRadioGroup&)> act;
    int itemIndex;
    // The indexes Change is expected to report, in order; empty where the choice stays the same.
    QList<int> changes;
};

} // namespace

TEST(RadioGroup, ReportsAChangeOnlyWhenTheChosenItemChanges)
{
    const ChoiceCase cases[] = {
        {"click another item",
         [](TLMDRadioGroup& group) { QTest::mouseClick(group.Button(2), Qt::LeftButton); },
         2,
         {2}},
        {"click the chosen item",
         [](TLMDRadioGroup& group) { QTest::mouseClick(group.Button(0), Qt::LeftButton); },
         0,
         {}},
        {"arrow key to the next item",
         [](TLMDRadioGroup& group) {
             // The arrow key is sent to the focused first button, so focus is set first.
             group.Button(0)->setFocus();
             QTest::keyClick(group.Button(0), Qt::Key_Down);
         },
         1,
         {1}},
        {"set by code to another item",
         [](TLMDRadioGroup& group) { group.setItemIndex(3); },
         3,
         {3}},
        {"set by code to the chosen item",
         [](TLMDRadioGroup& group) { group.setItemIndex(0); },
         0,
         {}},
    };
    for (const ChoiceCase& choice : cases) {
        SCOPED_TRACE(choice.action);
        TLMDRadioGroup group;
        group.setCaption(QStringLiteral("Select type of search:"));
        group.setItems({"by Name", "by Date", "by File Size", "by Images"});
        // Item 0 is chosen before the handler is connected, so this starting choice is not counted
        // as a change.
        group.setItemIndex(0);
        group.resize(133, 150);
        group.show();
        group.activateWindow();
        // Mouse and key events are sent only once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&group));
        QList<int> changes;
        QObject::connect(&group, &TLMDRadioGroup::Change, [&](int ButtonIndex) {
            // Inside the handler ItemIndex already equals the reported index.
            EXPECT_EQ(group.ItemIndex(), ButtonIndex);
            changes.append(ButtonIndex);
        });

        choice.act(group);
        EXPECT_EQ(group.ItemIndex(), choice.itemIndex);
        EXPECT_EQ(changes, choice.changes);
        EXPECT_TRUE(group.Button(choice.itemIndex)->isChecked());
    }
}

TEST(RadioGroup, ItemsAreChosenOneAtATimeAndANewListKeepsAValidIndex)
{
    TLMDRadioGroup group;
    group.setItems({"Identical", "Similar"});
    // A fresh list has no chosen item.
    EXPECT_EQ(group.ItemIndex(), -1);
    group.setItemIndex(1);
    EXPECT_FALSE(group.Button(0)->isChecked());
    EXPECT_TRUE(group.Button(1)->isChecked());
    group.setItems({"only"});
    // Index 1 does not exist in a one-item list, so the group falls back to -1 and leaves the only
    // button unchecked.
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_FALSE(group.Button(0)->isChecked());
}

TEST(RadioGroup, DrawsItsCaptionInTheGroupsFontUntilACaptionFontIsGiven)
{
    TLMDRadioGroup group;
    QFont itemFont(QStringLiteral("Carlito"), 8);
    group.setFont(itemFont);
    EXPECT_EQ(group.CaptionFont(), itemFont);
    QFont captionFont(QStringLiteral("Carlito"), 10, QFont::Bold);
    group.setCaptionFont(captionFont);
    group.setFont(QFont(QStringLiteral("Carlito"), 9));
    // Once a caption font is given, later changes to the group's font leave it unchanged.
    EXPECT_EQ(group.CaptionFont(), captionFont);
}
