#pragma once

#include <QListWidget>

#include <string>

struct TCanvas;

// A single-selection list of texts with rows of a fixed height, drawn by its owner:
// every row is handed to DrawItem with a canvas prepared for a selected or a plain row.
// A sorted list keeps its rows in alphabetical order whatever the order they come in.
// The texts are kept as the bytes they were given, so a name that is not valid UTF-8
// comes back unchanged; they are shown as every path is (PathToText). Click is raised when
// the user moves the selection, by mouse or keyboard; setting ItemIndex from code raises
// nothing.
class TListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(bool Sorted READ Sorted WRITE setSorted)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)

  public:
    explicit TListBox(QWidget* parent = nullptr);

    bool Sorted() const { return sorted_; }
    void setSorted(bool sorted) { sorted_ = sorted; }
    int ItemHeight() const { return itemHeight_; }
    void setItemHeight(int height);

    void Clear();
    void Add(const std::string& text);
    int Count() const { return count(); }
    std::string Item(int index) const;
    // The row of the selection, -1 when none.
    int ItemIndex() const { return currentRow(); }
    void setItemIndex(int index);
    void SetListBoxSelected(int index, bool selected);

  signals:
    void Click();
    void DrawItem(int index, TCanvas& canvas, const QRect& rect, bool selected);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    template <typename Handle> void ClickWhenMoved(Handle handle);

    bool sorted_ = false;
    int itemHeight_ = 16;
};
