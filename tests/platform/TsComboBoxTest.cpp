/*
 * Checks that TsComboBox emits Select only when the user picks an item, by key or from its popup,
 * and not when code sets the index or the user types. It also checks that ItemIndex, which is also
 * readable as a property, is -1 while the edit shows text other than an item.
 */
#include "controls/TsComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(ComboBox, ReportsSelectForAnItemTheUserPicksNotForCodeOrTyping)
{
    TsComboBox box;
    box.setItems({QStringLiteral("Windows Bitmap (*.bmp)"), QStringLiteral("JPEG Image (*.jpg)")});
    box.setItemIndex(0);
    // The spy is created after the first setItemIndex, so only later emissions count.
    QSignalSpy selects(&box, &TsComboBox::Select);

    box.setItemIndex(1);
    box.setItemIndex(0);
    EXPECT_EQ(selects.count(), 0);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(selects.count(), 1);
    EXPECT_EQ(box.ItemIndex(), 1);

    box.lineEdit()->clear();
    QTest::keyClicks(box.lineEdit(), QStringLiteral("typed"));
    // QComboBox's default insert policy would add typed text on Return. The unchanged count and
    // item list show this box adds nothing.
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.Items(), QStringList({QStringLiteral("Windows Bitmap (*.bmp)"),
                                        QStringLiteral("JPEG Image (*.jpg)")}));
}

TEST(ComboBox, TypingAnotherTextLeavesNoItemChosenUntilTheItemIsPickedAgain)
{
    TsComboBox box;
    box.setItems({QStringLiteral("Windows Bitmap (*.bmp)")});
    box.setItemIndex(0);
    box.show();
    QSignalSpy selected(&box, &TsComboBox::Select);
    ASSERT_EQ(box.ItemIndex(), 0);

    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), QStringLiteral("xyz"));
    EXPECT_EQ(box.currentText(), QStringLiteral("xyz"));
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.property("ItemIndex").toInt(), -1);

    QTest::keyClick(box.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(selected.count(), 0);

    box.showPopup();
    // Return in the popup picks its current item, which restores index 0 and emits Select once.
    QTest::keyClick(box.view(), Qt::Key_Return);
    EXPECT_EQ(box.currentText(), QStringLiteral("Windows Bitmap (*.bmp)"));
    EXPECT_EQ(box.ItemIndex(), 0);
    EXPECT_EQ(selected.count(), 1);
}

TEST(ComboBox, WithoutAnEditTheChosenItemIsTheIndex)
{
    TsComboBox box;
    box.setEditable(false);
    box.setItems({QStringLiteral("one"), QStringLiteral("two")});
    box.setItemIndex(1);
    EXPECT_EQ(box.ItemIndex(), 1);
    box.setItemIndex(-1);
    EXPECT_EQ(box.ItemIndex(), -1);
}
