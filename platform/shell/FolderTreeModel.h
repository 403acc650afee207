#pragma once

#include <QAbstractItemModel>

#include <memory>
#include <string>
#include <vector>

// The folders of the machine as one tree: a top node standing for the desktop, which is no
// folder and has an empty path, and beneath it the home folder and the file-system root.
// Below those every folder is listed, hidden ones included, in the file system's name order.
// A folder is listed the first time its children are asked for; one that cannot be read
// simply has none. Before that it counts as having children until a view asks the file system
// whether it has a subfolder, for a row it draws: a view lays out every row of a folder it
// opens, and asking for each would slow the opening of a folder of many subfolders. Paths are the
// file system's own bytes; names become text only for display.
class FolderTreeModel : public QAbstractItemModel {
    Q_OBJECT

  public:
    explicit FolderTreeModel(QObject* parent = nullptr);
    ~FolderTreeModel() override;

    // The top node, the desktop's place.
    QModelIndex TopIndex() const;
    // The folder's path: no separator at its end except for the root; empty for the top node.
    std::string PathOf(const QModelIndex& index) const;
    // The node of an existing folder, given by an absolute path; listing the folders on the
    // way as needed. A folder under the home folder is found beneath the home node. Invalid
    // when the path names no folder.
    QModelIndex IndexOfPath(const std::string& path);
    // Lists again every folder that has been listed, keeping the nodes that are still there
    // (and so their expanded and selected state), removing the gone and adding the new. What
    // was learnt of the other folders' subfolders is asked again when next drawn.
    void Refresh();
    // For a folder not listed yet: asks the file system whether it has a subfolder, unless
    // asked since the last refresh. A changed answer is reported as a change of the node's
    // data, on which views ask again whether it has children.
    void LearnWhetherItHasSubfolders(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    struct Node;

    Node* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(Node* node) const;
    void List(Node* node);
    void Relist(Node* node);
    Node* ChildNamed(Node* node, const std::string& name);

    std::unique_ptr<Node> invisibleRoot_;
};
