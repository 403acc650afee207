/*
 * Checks TListView, a table whose rows have a caption and sub-items under columns given as
 * "title|width" with an optional "|fixed". ListOf builds such a list, and SelectedRows reads the
 * selection row by row through RowSelected. The tests cover several areas: how ItemIndex and
 * setItemIndex relate to the selection, and the SelectItem report for each row that gains or loses
 * the selection. One change is expected to end with a single SelectionReported. Row deletion keeps
 * order, columns and the selection of the other rows. Further tests cover Clear with pending rows,
 * caption bytes, typed letters, and rows added faster than the view shows them.
 */
#include "controls/TListView.h"
#include "controls/TLMDSpeedButton.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A list with the given row captions under two columns, the second of fixed width.
std::unique_ptr<TListView> ListOf(std::initializer_list<const char*> captions)
{
    auto list = std::make_unique<TListView>();
    // The first column gets an interactive width of 260 and the second a fixed width of 60, as the
    // header test checks.
    list->setColumns({QStringLiteral("Directories:|260"), QStringLiteral("Size:|60|fixed")});
    for (const char* caption : captions) {
        // AddListItem returns the new row's index, which is used to fill its caption and first
        // sub-item.
        const int row = list->AddListItem();
        list->SetItemCaption(row, caption);
        list->AddSubItem(row, QStringLiteral("1 Byte(s)"));
    }
    list->resize(400, 200);
    return list;
}

std::vector<int> SelectedRows(const TListView& list)
{
    std::vector<int> rows;
    for (int row = 0; row < list.ListItemCount(); ++row) {
        if (list.RowSelected(row)) {
            rows.push_back(row);
        }
    }
    return rows;
}

struct IndexCase {
    const char* steps;
    std::vector<int> setIndexes;
    std::vector<int> selected;
    int itemIndex;
};

} // namespace

TEST(ListView, ItemIndexIsTheFirstSelectedRowAndSettingItAddsToTheSelection)
{
    // setItemIndex adds to the selection rather than replacing it, and ItemIndex reports the
    // lowest selected row: setting 2 then 0 selects both and gives 0. A row set twice counts once.
    // -1 and 3, outside a three-row list, select nothing.
    const IndexCase cases[] = {
        {"nothing set", {}, {}, -1},
        {"one row", {2}, {2}, 2},
        {"a lower row after a higher one", {2, 0}, {0, 2}, 0},
        {"a middle row after two others", {2, 0, 1}, {0, 1, 2}, 0},
        {"the same row twice", {1, 1}, {1}, 1},
        {"rows outside the list", {-1, 3}, {}, -1},
    };
    for (const IndexCase& index : cases) {
        SCOPED_TRACE(index.steps);
        const auto list = ListOf({"a", "b", "c"});
        for (const int row : index.setIndexes) {
            list->setItemIndex(row);
        }
        EXPECT_EQ(SelectedRows(*list), index.selected);
        EXPECT_EQ(list->ItemIndex(), index.itemIndex);
        EXPECT_EQ(list->SelectedCount(), static_cast<int>(index.selected.size()));
    }
}

TEST(ListView, ReportsEveryRowThatGainsOrLosesItsSelection)
{
    const auto list = ListOf({"a", "b", "c"});
    std::vector<std::pair<int, bool>> reports;
    QObject::connect(list.get(), &TListView::SelectItem,
                     [&](int Item, bool Selected) { reports.emplace_back(Item, Selected); });
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));

    // Expected reports: 2 gains through setItemIndex, 1 gains through the Ctrl-click, then
    // UnselectAllRows reports 1 and 2 losing, lowest row first.
    list->setItemIndex(2);
    const QPoint rowB = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowB);
    // Row 1 is now the lowest selected row, so it becomes ItemIndex.
    EXPECT_EQ(list->ItemIndex(), 1);
    list->UnselectAllRows();

    const std::vector<std::pair<int, bool>> expected = {
        {2, true}, {1, true}, {1, false}, {2, false}};
    EXPECT_EQ(reports, expected);
}

TEST(ListView, OneChangeOfManyRowsReportsEachWhileReportingThenEndsOnce)
{
    const auto list = ListOf({"a", "b", "c", "d"});
    // Row 3 is selected before the handlers are connected, so Ctrl+A reports only rows 0 to 2
    // gaining.
    list->setItemIndex(3);
    std::vector<std::pair<int, bool>> reports;
    std::vector<std::string> events;
    QObject::connect(list.get(), &TListView::SelectItem, [&](int Item, bool Selected) {
        reports.emplace_back(Item, Selected);
        events.push_back(list->ReportingSelection() ? "row while reporting" : "row alone");
    });
    QObject::connect(list.get(), &TListView::SelectionReported, [&] {
        events.push_back(list->ReportingSelection() ? "end while reporting" : "end");
    });
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));

    QTest::keyClick(list.get(), Qt::Key_A, Qt::ControlModifier);
    const std::vector<std::pair<int, bool>> selectedAll = {{0, true}, {1, true}, {2, true}};
    EXPECT_EQ(reports, selectedAll);
    const std::vector<std::string> oneChange = {"row while reporting", "row while reporting",
                                                "row while reporting", "end"};
    // Each row report arrives while ReportingSelection is true, and the closing SelectionReported
    // comes once, with it false.
    EXPECT_EQ(events, oneChange);

    // A plain click is one change too: the rows that lose the selection, then the one gaining it.
    reports.clear();
    events.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 0)).center());
    // Row 1 was already selected by Ctrl+A, so the click reports only rows 0, 2 and 3 losing.
    const std::vector<std::pair<int, bool>> clicked = {{0, false}, {2, false}, {3, false}};
    EXPECT_EQ(reports, clicked);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "end");
    EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 1);
    EXPECT_FALSE(list->ReportingSelection());
}

TEST(ListView, PlainClickSelectsOneRowAndRemovingRowsKeepsTheOrder)
{
    const auto list = ListOf({"a", "b", "c", "d"});
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    list->setItemIndex(0);
    list->setItemIndex(3);
    // A plain click in any column of row 2 replaces both earlier selections with row 2 alone.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(2, 1)).center());
    EXPECT_EQ(SelectedRows(*list), std::vector<int>{2});

    list->setItemIndex(0);
    // Rows 0 and 2 are selected at this point, so deleting them leaves b and d.
    list->DeleteSelectedRows();
    ASSERT_EQ(list->ListItemCount(), 2);
    EXPECT_EQ(list->ItemCaption(0), "b");
    EXPECT_EQ(list->ItemCaption(1), "d");
    // With no selected row left, ItemIndex is -1.
    EXPECT_EQ(list->ItemIndex(), -1);
    list->Clear();
    EXPECT_EQ(list->ListItemCount(), 0);
}

TEST(ListView, DeletingGivenRowsKeepsTheOrderTheColumnsAndTheOtherRowsSelection)
{
    const auto list = ListOf({"a", "b", "c", "d", "e", "f", "g"});
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    list->horizontalHeader()->resizeSection(0, 123);
    for (const int row : {0, 1, 3, 5, 6}) {
        // WriteRowState selects rows directly. The header width set just before is expected to
        // survive the deletion below.
        list->WriteRowState(row, true);
    }
    EXPECT_EQ(list->SelectedRows(), (std::vector<int>{0, 1, 3, 5, 6}));
    const QSignalSpy reports(list.get(), &TListView::SelectItem);

    // Selected and unselected rows alike; the rows that stay selected join into runs.
    list->DeleteRows({1, 2, 5});

    std::vector<std::string> captions;
    for (int row = 0; row < list->ListItemCount(); ++row) {
        captions.push_back(list->ItemCaption(row));
    }
    // Rows 1, 2 and 5 go, so a, d, e and g remain as rows 0 to 3, and the selected a, d and g
    // become rows 0, 1 and 3.
    EXPECT_EQ(captions, (std::vector<std::string>{"a", "d", "e", "g"}));
    EXPECT_EQ(SelectedRows(*list), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(list->SelectedRows(), SelectedRows(*list));
    // g's sub-item moves with it to row 3.
    EXPECT_EQ(list->ColumnText(3, 1), QStringLiteral("1 Byte(s)"));
    EXPECT_EQ(list->horizontalHeader()->sectionSize(0), 123);
    EXPECT_EQ(reports.count(), 0) << "no row gained or lost its selection by staying";

    list->DeleteSelectedRows();
    ASSERT_EQ(list->ListItemCount(), 1);
    EXPECT_EQ(list->ItemCaption(0), "e");
    // Only the unselected e remains.
    EXPECT_TRUE(list->SelectedRows().empty());
}

TEST(ListView, ClearEmptiesShownAndNotYetShownRowsAndTakesNewRowsAtOnce)
{
    const auto list = ListOf({"a", "b"});
    // ShowAddedRows puts a and b into the view; c is added afterwards and waits for the next call.
    list->ShowAddedRows();
    const int unshown = list->AddListItem();
    list->SetItemCaption(unshown, "c");
    list->AddSubItem(unshown, QStringLiteral("1.00 KB"));

    list->Clear();
    EXPECT_EQ(list->ListItemCount(), 0);
    // Clear removes the waiting row as well as the shown ones, so the model is empty too.
    EXPECT_EQ(list->model()->rowCount(), 0);

    const int row = list->AddListItem();
    list->SetItemCaption(row, "d");
    list->AddSubItem(row, QStringLiteral("2.00 KB"));
    list->ShowAddedRows();
    ASSERT_EQ(list->ListItemCount(), 1);
    // A row added after Clear reaches the model at the next ShowAddedRows.
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->ItemCaption(0), "d");
    EXPECT_EQ(list->ColumnText(0, 1), "2.00 KB");
}

TEST(ListView, KeepsRowsInTheirOrderWhenAColumnTitleIsClicked)
{
    const auto list = ListOf({"c", "a", "b"});
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    QHeaderView* header = list->horizontalHeader();
    // Clicks 10 pixels into the first column title, halfway down the header.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionPosition(0) + 10, header->height() / 2));
    EXPECT_EQ(list->ItemCaption(0), "c");
    EXPECT_EQ(list->ItemCaption(1), "a");
    // Clicking a title neither sorts the rows nor selects one.
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(header->sectionSize(0), 260);
    EXPECT_EQ(header->sectionSize(1), 60);
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Interactive);
    // Widths and resize modes follow the column specs given in ListOf.
    EXPECT_EQ(header->sectionResizeMode(1), QHeaderView::Fixed);
}

TEST(ListView, KeepsTheCaptionBytesAndFillsSubItemsLeftToRight)
{
    const auto list = ListOf({});
    list->setColumns({"A|50", "B|50", "C|50"});
    const std::string notUtf8 = "/tmp/\xff\xfe name.bmp";
    const int row = list->AddListItem();
    list->SetItemCaption(row, notUtf8);
    list->AddSubItem(row, QStringLiteral("1.00 KB"));
    list->AddSubItem(row, QStringLiteral("-"));
    // The caption comes back byte for byte, though it is not valid UTF-8.
    EXPECT_EQ(list->ItemCaption(row), notUtf8);
    EXPECT_EQ(list->ColumnText(row, 1), QStringLiteral("1.00 KB"));
    // Each AddSubItem fills the next column to the right, starting at column 1.
    EXPECT_EQ(list->ColumnText(row, 2), QStringLiteral("-"));
    // A row past the end gives an empty caption.
    EXPECT_EQ(list->ItemCaption(5), "");
}

TEST(ListView, TakesTypedLettersSoTheyReachNoButtonAccelerator)
{
    QWidget window;
    auto* quit = new TLMDSpeedButton(&window);
    quit->setCaption(QStringLiteral("&Quit"));
    auto* list = new TListView(&window);
    list->setColumns({QStringLiteral("Directories:|260")});
    for (const char* caption : {"a.bmp", "q.bmp"}) {
        list->SetItemCaption(list->AddListItem(), caption);
    }
    list->setGeometry(0, 30, 300, 100);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    list->setFocus();
    QSignalSpy clicks(quit, &TLMDSpeedButton::Click);

    // The list takes plain q, moving the current row to "q.bmp", so the Quit button is not
    // clicked.
    QTest::keyClick(list, Qt::Key_Q);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(list->currentIndex().row(), 1);
    QTest::keyClick(list, Qt::Key_Q, Qt::AltModifier);
    // Alt+Q still reaches the button's accelerator.
    EXPECT_EQ(clicks.count(), 1);
}

TEST(ListView, RowsAddedOneByOneEndScrolledToTheLastOneAskedFor)
{
    const auto list = ListOf({});
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    constexpr int Rows = 200;
    for (int added = 0; added < Rows; ++added) {
        const int row = list->AddListItem();
        list->SetItemCaption(row, "row " + std::to_string(row));
        // Every added row asks to be made visible. Processing events once, halfway through, lets
        // the view catch up partway through the run.
        list->MakeItemVisible(row, true);
        if (added == Rows / 2) {
            QCoreApplication::processEvents();
        }
    }
    EXPECT_EQ(list->ListItemCount(), Rows);
    EXPECT_EQ(list->ColumnText(Rows - 1, 0), QStringLiteral("row 199"));

    // Selecting the last row brings the list up to date at once.
    list->setItemIndex(Rows - 1);
    ASSERT_EQ(list->model()->rowCount(), Rows);
    // The last row is expected inside the viewport and the first scrolled out of it.
    const QRect last = list->visualRect(list->model()->index(Rows - 1, 0));
    EXPECT_TRUE(last.intersects(list->viewport()->rect()));
    EXPECT_FALSE(list->visualRect(list->model()->index(0, 0)).intersects(list->viewport()->rect()));

    // Without any read, the event loop shows the rows added since.
    const int more = list->AddListItem();
    list->MakeItemVisible(more, true);
    // qWaitFor keeps running the event loop until the new row is in the model and inside the
    // viewport, or until its timeout runs out.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return list->model()->rowCount() == Rows + 1 &&
               list->visualRect(list->model()->index(more, 0)).intersects(list->viewport()->rect());
    }));
}
