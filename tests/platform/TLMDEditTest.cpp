/*
 * Types into a TLMDEdit whose KeyPress handler records every character offered and swallows some
 * by clearing them, then checks both the text left in the edit and the exact sequence offered.
 */
#include "controls/TLMDEdit.h"

#include <QTest>
#include <gtest/gtest.h>

#include <vector>

TEST(Edit, OffersEveryTypedCharacterAndKeepsWhatIsNotSwallowed)
{
    TLMDEdit edit;
    std::vector<QChar> offered;
    QObject::connect(&edit, &TLMDEdit::KeyPress, [&](QChar& Key) {
        offered.push_back(Key);
        if (Key == QChar('x') || Key == QChar(22)) {
            // Setting Key to a null QChar swallows it, so "axb" leaves only "ab".
            Key = QChar();
        }
    });
    edit.show();
    QTest::keyClicks(&edit, "axb");
    EXPECT_EQ(edit.text(), "ab");

    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "a");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "");
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);

    // Left and Delete are not offered, Backspace arrives as 8 and Ctrl+V as 22, which the handler
    // swallows.
    EXPECT_EQ(offered,
              (std::vector<QChar>{QChar('a'), QChar('x'), QChar('b'), QChar(8), QChar(22)}));
}
