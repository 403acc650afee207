#pragma once

#include <QTreeView>

#include <string>

class FolderTreeModel;

// A tree of the machine's folders under a top node that stands for the desktop (no folder of
// its own, so its path is empty), with the home folder and the file-system root beneath it.
// It shows folders only, hidden ones included, one node selected at a time, and changes
// nothing on disk. An unopened folder shows an expand arrow only when it has a subfolder.
//
// - Click is raised when a mouse click in the tree has done its work there (a click on a node
//   has selected it); the arrow keys and BrowseToPath raise none.
// - Change is raised whenever the selected node changes, by mouse, keyboard or BrowseToPath.
class TVirtualExplorerTree : public QTreeView {
    Q_OBJECT
    Q_PROPERTY(int DefaultNodeHeight READ DefaultNodeHeight WRITE setDefaultNodeHeight)

  public:
    explicit TVirtualExplorerTree(QWidget* parent = nullptr);

    int DefaultNodeHeight() const { return nodeHeight_; }
    void setDefaultNodeHeight(int height);

    // Lists again every folder that has been listed, so folders made or removed since show;
    // expanded nodes stay expanded, and the selection stays on its folder while it exists.
    // When the selected folder is gone, removed or renamed, the nearest folder on its path
    // that is still there (its parent, or the parent's parent, ...) is selected instead, never
    // a neighbour the user did not pick.
    void RefreshTree();
    // When the path names a folder: expands the tree down to it and the folder itself,
    // selects its node alone, scrolls it into view and gives the tree the keyboard focus when
    // it can take it. The rest of the tree keeps its state. A path that names no folder
    // changes nothing and gives false.
    bool BrowseToPath(const std::string& path);
    // The selected folder's path, ending in "/" only for the root; empty when nothing is
    // selected or the top node is.
    std::string SelectedPath() const;

  signals:
    void Click();
    void Change();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    FolderTreeModel* model_;
    int nodeHeight_ = 18;
    bool pressed_ = false;
    QPersistentModelIndex lastSelected_;
};
