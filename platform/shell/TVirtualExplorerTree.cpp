#include "shell/TVirtualExplorerTree.h"

#include "rtl/FileEntries.h"
#include "shell/FolderTreeModel.h"

#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

// Gives every row the tree's node height.
class NodeHeightDelegate : public QStyledItemDelegate {
  public:
    NodeHeightDelegate(const int& height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

  private:
    const int& height_;
};

} // namespace

TVirtualExplorerTree::TVirtualExplorerTree(QWidget* parent)
    : QTreeView(parent), model_(new FolderTreeModel(this))
{
    setModel(model_);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setItemDelegate(new NodeHeightDelegate(nodeHeight_, this));
    expand(model_->TopIndex());
}

void TVirtualExplorerTree::setDefaultNodeHeight(int height)
{
    nodeHeight_ = height;
    doItemsLayout();
}

void TVirtualExplorerTree::RefreshTree()
{
    // Selected before the gone folder's node is removed, which would hand the selection to a
    // neighbour.
    const std::string selected = SelectedPath();
    if (!selected.empty() && !FolderIsPresent(selected)) {
        const QModelIndex nearest = model_->IndexOfPath(NearestPresentFolder(selected));
        if (nearest.isValid()) {
            selectionModel()->setCurrentIndex(nearest, QItemSelectionModel::ClearAndSelect);
        }
    }
    model_->Refresh();
    // Drawing the rows asks again whether their folders have subfolders.
    viewport()->update();
}

bool TVirtualExplorerTree::BrowseToPath(const std::string& path)
{
    const QModelIndex target = model_->IndexOfPath(path);
    if (!target.isValid()) {
        return false;
    }
    for (QModelIndex level = target; level.isValid(); level = level.parent()) {
        expand(level);
    }
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    scrollTo(target);
    if (isEnabled()) {
        setFocus(Qt::OtherFocusReason);
    }
    return true;
}

std::string TVirtualExplorerTree::SelectedPath() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? std::string() : model_->PathOf(selected.front());
}

void TVirtualExplorerTree::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QTreeView::mousePressEvent(event);
}

void TVirtualExplorerTree::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       viewport()->rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        emit Click();
    }
}

void TVirtualExplorerTree::selectionChanged(const QItemSelection& selected,
                                            const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    // Rows that come and go beside the selected node move its selection without changing it.
    const QModelIndexList now = selectionModel()->selectedIndexes();
    const QModelIndex node = now.isEmpty() ? QModelIndex() : now.front();
    if (node != lastSelected_) {
        lastSelected_ = node;
        emit Change();
    }
}

void TVirtualExplorerTree::paintEvent(QPaintEvent* event)
{
    // Asked for the rows in sight only, before any is drawn, so that a changed answer has
    // reached the view when the row's arrow is drawn.
    const int bottom = viewport()->height();
    for (QModelIndex row = indexAt(QPoint(0, 0)); row.isValid() && visualRect(row).top() < bottom;
         row = indexBelow(row)) {
        model_->LearnWhetherItHasSubfolders(row);
    }
    QTreeView::paintEvent(event);
}
