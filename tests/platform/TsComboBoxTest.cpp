#include "controls/TsComboBox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(ComboBox, ReportsSelectForAnItemTheUserPicksNotForCodeOrTyping)
{
    TsComboBox box;
    box.setItems({QStringLiteral("Windows Bitmap (*.bmp)"), QStringLiteral("JPEG Image (*.jpg)")});
    box.setItemIndex(0);
    QSignalSpy selects(&box, &TsComboBox::Select);

    box.setItemIndex(1);
    box.setItemIndex(0);
    EXPECT_EQ(selects.count(), 0);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(selects.count(), 1);
    EXPECT_EQ(box.ItemIndex(), 1);

    box.lineEdit()->clear();
    QTest::keyClicks(box.lineEdit(), QStringLiteral("typed"));
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.Items(), QStringList({QStringLiteral("Windows Bitmap (*.bmp)"),
                                        QStringLiteral("JPEG Image (*.jpg)")}));
}
