#pragma once

#include "controls/PackedTexts.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <deque>
#include <string>
#include <vector>

// The rows of a list view: each a caption, kept as the bytes it was given and shown as every
// path is (PathToText), and the texts of the columns after it, filled left to right.
//
// A row is stored at once but the views learn of it only at the next ShowStoredRows, which
// makes every row stored since the last one known in a single insertion: a search adding
// thousands of rows one by one costs the views a few insertions, not one each. Rows, Caption
// and Text read the store, so they answer for rows the views do not show yet.
class ListRowsModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    using QAbstractTableModel::QAbstractTableModel;

    // The column titles; columns beyond them lose their texts.
    void SetTitles(const QStringList& titles);

    int Rows() const { return static_cast<int>(rows_.size()); }
    bool HasUnshownRows() const { return shown_ < rows_.size(); }
    void ShowStoredRows();

    // Appends an empty row and returns its index.
    int AppendRow();
    void SetCaption(int row, std::string caption);
    std::string Caption(int row) const;
    // Fills the row's next empty column from column 1 on; a row fuller than the titles widens
    // every row.
    void AddText(int row, const QString& text);
    // The text of a column of the row, column 0 being the caption; empty where there is none.
    QString Text(int row, int column) const;

    // Take out rows the views have been shown: the given ones in one step (the views are
    // reset, their selections emptied), or every row.
    void RemoveShownRows(const std::vector<int>& rows);
    void RemoveEveryRow();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    struct Row {
        std::string caption;
        PackedTexts texts; // columns 1, 2, ...
    };

    void WidenTo(int columns);
    // Room for the texts of the row when its first one comes.
    qsizetype ExpectedTextsLength(int row) const;

    // Appending never moves the stored rows: a vector of hundreds of thousands of rows would
    // be copied whole into fresh memory as it grows, one step far longer than a pump.
    std::deque<Row> rows_;
    std::size_t shown_ = 0;
    QStringList titles_;
    int columns_ = 0;
};
