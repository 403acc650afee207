#pragma once

#include "controls/ListRowsModel.h"

#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

// A list in report style: rows of a caption and sub-items under titled columns, with grid
// lines. Several rows can be selected (click, Ctrl+click, Shift+click), always whole rows; the
// selection stays visible when the list loses the focus. Rows keep the order they are added
// in: there is no sorting, a click on a column title does nothing, and no text can be edited.
//
// Columns describes the columns left to right, each entry "Title|width", or
// "Title|width|fixed" for a column whose width cannot be changed.
//
// Rows are addressed by index. A caption is kept as the bytes it was given, so a path that is
// not valid UTF-8 comes back unchanged; it is shown converted from the local 8-bit encoding.
//
// SelectItem reports every row that gains (Selected true) or loses (false) its selection, by
// the user or by code. One change of the selection may report many rows (Ctrl+A reports every
// row): ReportingSelection is true while they are reported, and SelectionReported follows the
// last of them.
//
// Typed characters go to the list (they move to the row whose caption starts with them), so a
// letter typed there never reaches the accelerator of a button.
//
// Rows added one after another reach the screen together: the list shows them, and scrolls as
// MakeItemVisible last asked, when the event loop next runs its timers or as soon as any
// selection or scrolling is read or changed.
class TListView : public QTableView {
    Q_OBJECT
    Q_PROPERTY(QStringList Columns READ Columns WRITE setColumns)
    Q_PROPERTY(bool DoubleBuffered READ DoubleBuffered WRITE setDoubleBuffered)

  public:
    explicit TListView(QWidget* parent = nullptr);

    QStringList Columns() const { return columns_; }
    void setColumns(const QStringList& columns);
    // Qt paints every widget through an off-screen buffer, so rows added one by one never
    // flicker; the setting is kept for the window that asks for it.
    bool DoubleBuffered() const { return doubleBuffered_; }
    void setDoubleBuffered(bool on) { doubleBuffered_ = on; }

    // Appends an empty row and returns its index.
    int AddListItem();
    void SetItemCaption(int row, std::string caption);
    std::string ItemCaption(int row) const;
    // Fills the next empty column of the row, from column 1 on.
    void AddSubItem(int row, const QString& text);
    // The text shown in a column of the row (column 0 is the caption).
    QString ColumnText(int row, int column) const;
    int ListItemCount() const { return rows_->Rows(); }
    // Scrolls so that the row shows, at least partly when partialOK is true, else whole.
    void MakeItemVisible(int row, bool partialOK);
    // Shows the rows added since the list last did, then scrolls as MakeItemVisible asked.
    void ShowAddedRows();

    // The first selected row in list order, -1 when none. Setting it to k selects row k and
    // leaves the selection of every other row as it was; -1 selects nothing new.
    int ItemIndex() const;
    void setItemIndex(int row);
    bool RowSelected(int row) const;
    void WriteRowState(int row, bool selected);
    int SelectedCount() const;
    // The selected rows in list order.
    std::vector<int> SelectedRows() const;
    // Removes every selected row.
    void DeleteSelectedRows();
    // Removes the given rows in one step, whatever their number; every other row keeps its
    // selection (which SelectItem does not report again).
    void DeleteRows(const std::vector<int>& rows);
    void UnselectAllRows();
    // Removes every row.
    void Clear();
    bool ReportingSelection() const { return reporting_; }

  signals:
    void SelectItem(int Item, bool Selected);
    void SelectionReported();

  protected:
    bool event(QEvent* event) override;

  private:
    struct VisibleRequest {
        int row;
        bool partialOK;
    };

    void ReportSelection(const QItemSelection& selected, const QItemSelection& deselected);
    void ScrollToShow(VisibleRequest request);

    ListRowsModel* rows_;
    QTimer showTimer_;
    std::optional<VisibleRequest> visibleRequest_;
    QStringList columns_;
    bool doubleBuffered_ = false;
    bool reporting_ = false;
};
