/*
 * Implements the report list over a ListRowsModel. Added rows are shown together by ShowAddedRows,
 * which runs from a zero-interval single-shot timer or directly before any selection is read or
 * written. It then applies the last MakeItemVisible request. Selection changes come back through
 * ReportSelection, which emits SelectItem for each row and SelectionReported once per outermost
 * change. DeleteRows removes rows and rebuilds the selection of the rows that stay, without
 * reporting it.
 */
#include "controls/TListView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Every row of a selection, in order, each once.
std::vector<int> RowsOf(const QItemSelection& selection)
{
    // Ranges may overlap or come out of order. Ranges 3–5 and 4–6 give 3,4,5,4,5,6, which the sort
    // and unique turn into 3,4,5,6.
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

TListView::TListView(QWidget* parent) : QTableView(parent), rows_(new ListRowsModel(this))
{
    setModel(rows_);
    // A zero-interval single shot fires when the event loop next runs its timers, so rows added in
    // one pass of code are shown at once.
    showTimer_.setSingleShot(true);
    showTimer_.setInterval(0);
    connect(&showTimer_, &QTimer::timeout, this, &TListView::ShowAddedRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is the font height plus 4 pixels, whatever the rows hold.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The selection looks the same whether or not the list has the focus.
    QPalette colors = palette();
    // Inactive colours are copied from active ones.
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        colors.setColor(QPalette::Inactive, role, colors.color(QPalette::Active, role));
    }
    setPalette(colors);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TListView::ReportSelection);
}

void TListView::setColumns(const QStringList& columns)
{
    columns_ = columns;
    QStringList titles;
    for (const QString& column : columns) {
        // "Name|120|fixed" gives the title "Name", width 120 and a fixed section. A bare "Name"
        // gets width 0 (value(1) is empty) and stays resizable.
        titles.append(column.section(QLatin1Char('|'), 0, 0));
    }
    rows_->SetTitles(titles);
    for (int column = 0; column < columns.size(); ++column) {
        const QStringList parts = columns[column].split(QLatin1Char('|'));
        horizontalHeader()->resizeSection(column, parts.value(1).toInt());
        horizontalHeader()->setSectionResizeMode(column, parts.value(2) == QLatin1String("fixed")
                                                             ? QHeaderView::Fixed
                                                             : QHeaderView::Interactive);
    }
}

int TListView::AddListItem()
{
    // One pending timeout serves every row added before it fires.
    if (!showTimer_.isActive()) {
        showTimer_.start();
    }
    return rows_->AppendRow();
}

void TListView::SetItemCaption(int row, std::string caption)
{
    rows_->SetCaption(row, std::move(caption));
}

std::string TListView::ItemCaption(int row) const
{
    return rows_->Caption(row);
}

void TListView::AddSubItem(int row, const QString& text)
{
    rows_->AddText(row, text);
}

QString TListView::ColumnText(int row, int column) const
{
    return rows_->Text(row, column);
}

void TListView::MakeItemVisible(int row, bool partialOK)
{
    if (row < 0 || row >= ListItemCount()) {
        return;
    }
    // Only the latest request is kept, and it is applied after the added rows are shown.
    visibleRequest_ = VisibleRequest{row, partialOK};
    if (!showTimer_.isActive()) {
        showTimer_.start();
    }
}

void TListView::ShowAddedRows()
{
    // Stops the pending timeout, so a direct call leaves nothing for the timer to redo.
    showTimer_.stop();
    if (rows_->HasUnshownRows()) {
        rows_->ShowStoredRows();
        // The scroll range follows the new rows now, not at the next layout, so the scroll
        // below can reach them.
        doItemsLayout();
    }
    if (visibleRequest_) {
        // The request is taken out before scrolling, so it is applied once.
        const VisibleRequest request = *visibleRequest_;
        visibleRequest_.reset();
        ScrollToShow(request);
    }
}

void TListView::ScrollToShow(VisibleRequest request)
{
    if (request.row >= rows_->rowCount()) {
        return;
    }
    const QModelIndex index = rows_->index(request.row, 0);
    // With partialOK any overlap with the viewport is enough; otherwise EnsureVisible scrolls just
    // far enough to show the whole row.
    if (request.partialOK && visualRect(index).intersects(viewport()->rect())) {
        return;
    }
    scrollTo(index, QAbstractItemView::EnsureVisible);
}

int TListView::ItemIndex() const
{
    // The lowest top of all ranges, or -1 for an empty selection.
    int first = -1;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (first == -1 || range.top() < first) {
            first = range.top();
        }
    }
    return first;
}

void TListView::setItemIndex(int row)
{
    ShowAddedRows();
    if (row < 0 || row >= rows_->rowCount()) {
        return;
    }
    // Adds the row to the selection. The NoUpdate current index then moves the focus row without
    // clearing the others.
    WriteRowState(row, true);
    selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
}

bool TListView::RowSelected(int row) const
{
    return selectionModel()->isRowSelected(row, QModelIndex());
}

void TListView::WriteRowState(int row, bool selected)
{
    ShowAddedRows();
    // A row already in the wanted state is left alone, so no SelectItem is emitted for it.
    if (row < 0 || row >= rows_->rowCount() || RowSelected(row) == selected) {
        return;
    }
    selectionModel()->select(model()->index(row, 0), (selected ? QItemSelectionModel::Select
                                                               : QItemSelectionModel::Deselect) |
                                                         QItemSelectionModel::Rows);
}

int TListView::SelectedCount() const
{
    // The view selects whole rows only. Qt's own count looks each row up in every run of the
    // selection: seconds for a selection of thousands of rows apart.
    return static_cast<int>(SelectedRows().size());
}

std::vector<int> TListView::SelectedRows() const
{
    return RowsOf(selectionModel()->selection());
}

void TListView::DeleteSelectedRows()
{
    ShowAddedRows();
    DeleteRows(SelectedRows());
}

void TListView::DeleteRows(const std::vector<int>& rows)
{
    ShowAddedRows();
    // The lower_bound below needs the rows sorted.
    std::vector<int> removing = rows;
    std::sort(removing.begin(), removing.end());
    // The rows that stay selected, as runs of their places after the removal.
    std::vector<std::pair<int, int>> staying;
    // Each remaining selected row moves up by the removed rows below it. With 2,3,5,7 selected and
    // 3,6 removed: 2 stays 2, 3 goes, 5 becomes 4 and 7 becomes 5. This gives runs (2,2) and
    // (4,5).
    for (const int row : SelectedRows()) {
        const auto above = std::lower_bound(removing.begin(), removing.end(), row);
        if (above != removing.end() && *above == row) {
            continue;
        }
        const int now = row - static_cast<int>(above - removing.begin());
        if (!staying.empty() && staying.back().second == now - 1) {
            staying.back().second = now;
        } else {
            staying.emplace_back(now, now);
        }
    }
    rows_->RemoveShownRows(removing);
    QItemSelection selection;
    for (const auto& [top, bottom] : staying) {
        selection.append(QItemSelectionRange(rows_->index(top, 0), rows_->index(bottom, 0)));
    }
    // Blocks the view's own signals, so re-selecting these rows emits no SelectItem or
    // SelectionReported.
    const QSignalBlocker unchanged(this);
    selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TListView::UnselectAllRows()
{
    ShowAddedRows();
    selectionModel()->clearSelection();
}

void TListView::Clear()
{
    // Drops the pending show and scroll, so nothing later scrolls to a row that no longer exists.
    showTimer_.stop();
    visibleRequest_.reset();
    rows_->RemoveEveryRow();
}

bool TListView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Printable text typed with no modifier but Shift or keypad, such as "a" or "A", is
        // claimed here. Qt then sends it to the list as a key press instead of firing a shortcut;
        // Ctrl+A is not claimed.
        const bool typed = (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0 &&
                           !key->text().isEmpty() && key->text().at(0).isPrint();
        if (typed) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void TListView::ReportSelection(const QItemSelection& selected, const QItemSelection& deselected)
{
    // A change made by a receiver while rows are reported is reported within this one.
    const bool inner = reporting_;
    {
        const QScopedValueRollback<bool> reporting(reporting_, true);
        for (const int row : RowsOf(deselected)) {
            emit SelectItem(row, false);
        }
        for (const int row : RowsOf(selected)) {
            emit SelectItem(row, true);
        }
    }
    // Only the outermost call emits SelectionReported, after every nested change is reported.
    if (!inner) {
        emit SelectionReported();
    }
}
