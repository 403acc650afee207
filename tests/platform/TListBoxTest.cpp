/*
 * Exercises TListBox, whose Item returns rows as byte strings. The tests cover sorted and unsorted
 * insertion order, names that are not UTF-8, which selection changes emit Click, and the DrawItem
 * signal through which the owner paints rows. ShownList builds a sorted list inside a shown window
 * so that mouse and key events and painting reach it.
 */
#include "controls/TListBox.h"
#include "controls/TCanvas.h"
#include "rtl/PathText.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Reads back each row's stored bytes through Item, in row order.
std::vector<std::string> Rows(const TListBox& list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list.Count(); ++i) {
        rows.push_back(list.Item(i));
    }
    return rows;
}

struct ShownList {
    QWidget window;
    TListBox* list = new TListBox(&window);

    explicit ShownList(std::initializer_list<std::string> rows)
    {
        list->setSorted(true);
        list->setGeometry(0, 0, 241, 228);
        for (const std::string& row : rows) {
            list->Add(row);
        }
        window.resize(300, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Centre of a row in viewport coordinates, where mouse clicks are sent.
    QPoint RowCentre(int row) const { return list->visualItemRect(list->item(row)).center(); }
};

} // namespace

TEST(ListBox, ASortedListKeepsItsRowsInAlphabeticalOrderIgnoringCase)
{
    TListBox list;
    list.setSorted(true);
    for (const std::string name : {"c.bmp", "B.bmp", "a.BMP", "b.bmp", "A.bmp"}) {
        list.Add(name);
    }
    // Where two names are equal ignoring case, the upper-case one comes first here, whatever order
    // they were added in.
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"A.bmp", "a.BMP", "B.bmp", "b.bmp", "c.bmp"}));
}

TEST(ListBox, AnUnsortedListKeepsTheOrderOfAdding)
{
    TListBox list;
    list.Add("b");
    list.Add("a");
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"b", "a"}));
}

TEST(ListBox, GivesBackTheBytesOfANameThatIsNotUtf8AndShowsItAsEveryPathIsShown)
{
    TListBox list;
    const std::string name = "caf\xE9 100%.bmp";
    list.Add(name);
    EXPECT_EQ(list.Item(0), name);
    // The shown text is the name passed through PathToText, while Item still returns the bytes as
    // added.
    EXPECT_EQ(list.item(0)->text(), PathToText(name));
    // Asking for a row past the end yields an empty string.
    EXPECT_EQ(list.Item(1), "");
}

TEST(ListBox, ClickFollowsTheUsersSelectionButNotCode)
{
    ShownList shown{"a", "b", "c"};
    QSignalSpy clicks(shown.list, &TListBox::Click);

    shown.list->setItemIndex(0);
    shown.list->SetListBoxSelected(0, true);
    // Selection set by code, through either call, emits no Click.
    EXPECT_EQ(clicks.count(), 0);

    shown.list->setFocus();
    QTest::keyClick(shown.list, Qt::Key_Down);
    EXPECT_EQ(shown.list->ItemIndex(), 1);
    EXPECT_EQ(clicks.count(), 1);

    QTest::mouseClick(shown.list->viewport(), Qt::LeftButton, {}, shown.RowCentre(2));
    EXPECT_EQ(shown.list->ItemIndex(), 2);
    EXPECT_EQ(clicks.count(), 2);

    QTest::keyClick(shown.list, Qt::Key_Down); // already on the last row
    // Down on the last row changes nothing, so no Click.
    EXPECT_EQ(clicks.count(), 2);

    shown.list->Clear();
    // Clearing drops the index to -1 without a Click.
    EXPECT_EQ(shown.list->ItemIndex(), -1);
    EXPECT_EQ(clicks.count(), 2);
}

TEST(ListBox, HandsEveryShownRowToItsOwnerWithTheSelectionMarked)
{
    ShownList shown{"a", "b"};
    shown.list->setItemIndex(1);
    std::vector<std::pair<int, bool>> drawn;
    std::vector<int> heights;
    QObject::connect(shown.list, &TListBox::DrawItem,
                     [&](int index, TCanvas& canvas, const QRect& rect, bool selected) {
                         drawn.emplace_back(index, selected);
                         heights.push_back(rect.height());
                         CanvasFillRect(canvas, rect);
                     });
    // repaint paints at once, so DrawItem has run for the shown rows before the checks.
    shown.list->viewport()->repaint();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::pair{0, false}), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::pair{1, true}), drawn.end());
    for (int height : heights) {
        // Every row handed to the owner is 16 pixels high.
        EXPECT_EQ(height, 16);
    }
}
