#include "controls/TListView.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <set>

namespace {

// The caption's own bytes, kept beside its shown text.
constexpr int CaptionBytesRole = Qt::UserRole;

// Every row of a selection, in order.
std::set<int> RowsOf(const QItemSelection& selection)
{
    std::set<int> rows;
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            rows.insert(row);
        }
    }
    return rows;
}

} // namespace

TListView::TListView(QWidget* parent) : QTableWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The selection looks the same whether or not the list has the focus.
    QPalette colors = palette();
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
    setColumnCount(static_cast<int>(columns.size()));
    for (int column = 0; column < columns.size(); ++column) {
        const QStringList parts = columns[column].split(QLatin1Char('|'));
        setHorizontalHeaderItem(column, new QTableWidgetItem(parts.value(0)));
        horizontalHeader()->resizeSection(column, parts.value(1).toInt());
        horizontalHeader()->setSectionResizeMode(column, parts.value(2) == QLatin1String("fixed")
                                                             ? QHeaderView::Fixed
                                                             : QHeaderView::Interactive);
    }
}

int TListView::AddListItem()
{
    const int row = rowCount();
    insertRow(row);
    return row;
}

void TListView::SetItemCaption(int row, const std::string& caption)
{
    const QByteArray bytes(caption.data(), static_cast<qsizetype>(caption.size()));
    auto* cell = new QTableWidgetItem(QString::fromLocal8Bit(bytes));
    cell->setData(CaptionBytesRole, bytes);
    setItem(row, 0, cell);
}

std::string TListView::ItemCaption(int row) const
{
    const QTableWidgetItem* cell = item(row, 0);
    if (cell == nullptr) {
        return {};
    }
    const QByteArray bytes = cell->data(CaptionBytesRole).toByteArray();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

void TListView::AddSubItem(int row, const QString& text)
{
    int column = 1;
    while (column < columnCount() && item(row, column) != nullptr) {
        ++column;
    }
    if (column >= columnCount()) {
        setColumnCount(column + 1);
    }
    setItem(row, column, new QTableWidgetItem(text));
}

QString TListView::ColumnText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell == nullptr ? QString() : cell->text();
}

void TListView::MakeItemVisible(int row, bool partialOK)
{
    if (row < 0 || row >= rowCount()) {
        return;
    }
    if (partialOK && visualRect(model()->index(row, 0)).intersects(viewport()->rect())) {
        return;
    }
    scrollTo(model()->index(row, 0), QAbstractItemView::EnsureVisible);
}

int TListView::ItemIndex() const
{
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
    if (row < 0 || row >= rowCount()) {
        return;
    }
    WriteRowState(row, true);
    selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
}

bool TListView::RowSelected(int row) const
{
    return selectionModel()->isRowSelected(row, QModelIndex());
}

void TListView::WriteRowState(int row, bool selected)
{
    if (row < 0 || row >= rowCount() || RowSelected(row) == selected) {
        return;
    }
    selectionModel()->select(model()->index(row, 0), (selected ? QItemSelectionModel::Select
                                                               : QItemSelectionModel::Deselect) |
                                                         QItemSelectionModel::Rows);
}

int TListView::SelectedCount() const
{
    return static_cast<int>(selectionModel()->selectedRows().size());
}

void TListView::DeleteSelectedRows()
{
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (RowSelected(row)) {
            removeRow(row);
        }
    }
}

void TListView::UnselectAllRows()
{
    selectionModel()->clearSelection();
}

void TListView::Clear()
{
    setRowCount(0);
}

bool TListView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool typed = (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0 &&
                           !key->text().isEmpty() && key->text().at(0).isPrint();
        if (typed) {
            event->accept();
            return true;
        }
    }
    return QTableWidget::event(event);
}

void TListView::ReportSelection(const QItemSelection& selected, const QItemSelection& deselected)
{
    for (const int row : RowsOf(deselected)) {
        emit SelectItem(row, false);
    }
    for (const int row : RowsOf(selected)) {
        emit SelectItem(row, true);
    }
}
