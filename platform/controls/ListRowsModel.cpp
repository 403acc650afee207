#include "controls/ListRowsModel.h"

#include "application/ReleaseInSteps.h"
#include "rtl/PathText.h"

#include <algorithm>
#include <utility>

namespace {

bool Inside(int index, std::size_t count)
{
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

} // namespace

void ListRowsModel::SetTitles(const QStringList& titles)
{
    const int wanted = static_cast<int>(titles.size());
    titles_ = titles;
    if (wanted > columns_) {
        WidenTo(wanted);
    } else if (wanted < columns_) {
        beginRemoveColumns(QModelIndex(), wanted, columns_ - 1);
        columns_ = wanted;
        for (Row& row : rows_) {
            row.texts.KeepFirst(wanted - 1);
        }
        endRemoveColumns();
    }
    if (columns_ > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
    }
}

void ListRowsModel::ShowStoredRows()
{
    if (!HasUnshownRows()) {
        return;
    }
    beginInsertRows(QModelIndex(), static_cast<int>(shown_), Rows() - 1);
    shown_ = rows_.size();
    endInsertRows();
}

int ListRowsModel::AppendRow()
{
    rows_.emplace_back();
    return Rows() - 1;
}

void ListRowsModel::SetCaption(int row, std::string caption)
{
    if (!Inside(row, rows_.size())) {
        return;
    }
    rows_[static_cast<std::size_t>(row)].caption = std::move(caption);
    if (Inside(row, shown_)) {
        emit dataChanged(index(row, 0), index(row, 0));
    }
}

std::string ListRowsModel::Caption(int row) const
{
    return Inside(row, rows_.size()) ? rows_[static_cast<std::size_t>(row)].caption : std::string();
}

void ListRowsModel::AddText(int row, const QString& text)
{
    if (!Inside(row, rows_.size())) {
        return;
    }
    PackedTexts& texts = rows_[static_cast<std::size_t>(row)].texts;
    texts.Append(text, ExpectedTextsLength(row));
    const int column = texts.Count();
    if (column >= columns_) {
        WidenTo(column + 1);
    }
    if (Inside(row, shown_)) {
        emit dataChanged(index(row, column), index(row, column));
    }
}

QString ListRowsModel::Text(int row, int column) const
{
    if (!Inside(row, rows_.size()) || column < 0) {
        return {};
    }
    const Row& stored = rows_[static_cast<std::size_t>(row)];
    if (column == 0) {
        return PathToText(stored.caption);
    }
    return stored.texts.At(column - 1);
}

void ListRowsModel::RemoveShownRows(const std::vector<int>& rows)
{
    std::vector<bool> removing(shown_, false);
    for (const int row : rows) {
        if (Inside(row, shown_)) {
            removing[static_cast<std::size_t>(row)] = true;
        }
    }
    // One reset in place of a removal per row, each of which would move every row after it
    // and every selection range with it.
    beginResetModel();
    // Each row is looked at in its place, before anything is moved over it.
    std::size_t kept = 0;
    for (std::size_t place = 0; place < rows_.size(); ++place) {
        if (place < shown_ && removing[place]) {
            continue;
        }
        if (kept != place) {
            rows_[kept] = std::move(rows_[place]);
        }
        ++kept;
    }
    shown_ -= rows_.size() - kept;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(kept), rows_.end());
    endResetModel();
}

void ListRowsModel::RemoveEveryRow()
{
    const bool anyShown = shown_ > 0;
    if (anyShown) {
        beginRemoveRows(QModelIndex(), 0, static_cast<int>(shown_) - 1);
    }
    // The rows of a big search, hundreds of thousands of texts, are freed in steps, so the
    // search that empties the list starts at once.
    ReleaseInSteps(rows_);
    shown_ = 0;
    if (anyShown) {
        endRemoveRows();
    }
}

int ListRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown_);
}

int ListRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant ListRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !Inside(index.row(), shown_) ||
        (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    const QString text = Text(index.row(), index.column());
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant ListRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole &&
        Inside(section, static_cast<std::size_t>(titles_.size()))) {
        return titles_[section];
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ListRowsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

// A search fills its rows one after another with texts of much the same lengths: a row takes
// the room its predecessor took, with a few characters to spare, and the first row room for a
// short text per titled column.
qsizetype ListRowsModel::ExpectedTextsLength(int row) const
{
    constexpr qsizetype Spare = 4;
    constexpr qsizetype ShortText = 8;
    if (row > 0) {
        return rows_[static_cast<std::size_t>(row) - 1].texts.Length() + Spare;
    }
    return std::max(columns_ - 1, 0) * (PackedTexts::LengthChars + ShortText);
}

void ListRowsModel::WidenTo(int columns)
{
    beginInsertColumns(QModelIndex(), columns_, columns - 1);
    columns_ = columns;
    endInsertColumns();
}
