/*
 * Keeps the folder tree as Node objects owned through unique_ptr, under an invisible root whose
 * only child is the desktop node, which holds the home node when present and then the root node.
 * Qt views reach a node through the raw pointer stored in each index, so a node's row must match
 * its place among its parent's children; Renumber restores that after every change. A folder is
 * read once by List, reached through fetchMore or ChildNamed, and Relist brings a listed folder up
 * to date with row insert and remove notifications. Until a folder is listed, hasChildren answers
 * from hasSubfolder, which LearnWhetherItHasSubfolders fills in.
 */
#include "shell/FolderTreeModel.h"

#include "rtl/FileEntries.h"
#include "rtl/FolderListing.h"
#include "rtl/PathText.h"
#include "shell/SubfolderPresence.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyle>

#include <unordered_set>

// One node per row; storing parent and row lets parent() build an index without searching.
struct FolderTreeModel::Node {
    enum Kind { Desktop, Home, Root, Folder };

    Kind kind = Folder;
    std::string name; // the file system's bytes; empty for the desktop
    std::string path;
    QString text;
    // The owning node; nullptr only for the invisible root.
    Node* parent = nullptr;
    // Place in the parent's children, used by createIndex; Renumber keeps it current.
    int row = 0;
    // Set before the folder is read, so a folder whose listing comes back empty stays listed with
    // no children and is not read again on each fetch.
    bool listed = false;
    // Until the folder is listed: whether it has a subfolder, as last asked of the file
    // system (unknown counts as yes), and whether that was since the last refresh.
    std::optional<bool> hasSubfolder;
    bool subfolderAnswerFresh = false;
    // Owned subfolder nodes, kept in listing order.
    std::vector<std::unique_ptr<Node>> children;

    // A new folder node for the subfolder of this one with the name.
    std::unique_ptr<Node> MakeChild(std::string childName)
    {
        auto child = std::make_unique<Node>();
        child->path = WithTrailingSeparator(path) + childName;
        // Made from childName before the name is moved into the node.
        child->text = PathToText(childName);
        child->name = std::move(childName);
        child->parent = this;
        return child;
    }

    void Renumber()
    {
        // Called after each insert or erase and before the end notification, so indexes built
        // while views react carry the right rows.
        for (std::size_t i = 0; i < children.size(); ++i) {
            children[i]->row = static_cast<int>(i);
        }
    }
};

namespace {

// Keeps only entries flagged as folders, in ListFolder's order, moving the names out of the
// listing.
std::vector<std::string> SubfolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (FolderEntry& entry : ListFolder(folder)) {
        if (entry.isFolder) {
            names.push_back(std::move(entry.name));
        }
    }
    return names;
}

// The path's folder names from the top, with "." left out and ".." taking one back.
std::vector<std::string> PathLevels(const std::string& path)
{
    std::vector<std::string> levels;
    std::size_t start = 0;
    // start <= size lets the piece after the last slash be read. For "/home/./a/../b/" the pieces
    // are "", "home", ".", "a", "..", "b", "" and the levels come out {home, b}.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string level = path.substr(start, end - start);
        // A ".." above the top is dropped, so "/../x" gives {x}.
        if (level == "..") {
            if (!levels.empty()) {
                levels.pop_back();
            }
        } else if (!level.empty() && level != ".") {
            levels.push_back(level);
        }
        start = end + 1;
    }
    return levels;
}

// Rebuilds the home path in encoded bytes with "/" before each level, so "/home/u/" becomes
// "/home/u"; a home of "/" gives an empty string, which the constructor takes as no home.
std::string HomeFolder()
{
    std::string home;
    for (const std::string& level : PathLevels(QFile::encodeName(QDir::homePath()).toStdString())) {
        home += "/" + level;
    }
    return home;
}

} // namespace

// Both the invisible root and the desktop are marked listed, so their fixed children are never
// replaced by a read from disk; home and root are listed lazily like any folder.
FolderTreeModel::FolderTreeModel(QObject* parent)
    : QAbstractItemModel(parent), invisibleRoot_(std::make_unique<Node>())
{
    invisibleRoot_->listed = true;
    auto desktop = std::make_unique<Node>();
    desktop->kind = Node::Desktop;
    desktop->text = tr("Desktop");
    desktop->parent = invisibleRoot_.get();
    desktop->listed = true;

    const std::string home = HomeFolder();
    // Home appears only when it exists as a folder; IndexOfPath tells the two children apart by
    // kind.
    if (!home.empty() && FolderIsPresent(home)) {
        auto node = std::make_unique<Node>();
        node->kind = Node::Home;
        node->path = home;
        node->text = PathToText(FileNameOfPath(home));
        node->parent = desktop.get();
        desktop->children.push_back(std::move(node));
    }
    auto root = std::make_unique<Node>();
    root->kind = Node::Root;
    root->path = "/";
    root->text = QStringLiteral("/");
    root->parent = desktop.get();
    desktop->children.push_back(std::move(root));
    desktop->Renumber();

    invisibleRoot_->children.push_back(std::move(desktop));
}

FolderTreeModel::~FolderTreeModel() = default;

// An invalid index stands for the invisible root, Qt's top-level parent; a valid one carries the
// pointer put in by createIndex.
FolderTreeModel::Node* FolderTreeModel::NodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : invisibleRoot_.get();
}

QModelIndex FolderTreeModel::IndexOf(Node* node) const
{
    // The reverse mapping: the invisible root goes back to the invalid index, and any other node
    // uses its stored row.
    return node == invisibleRoot_.get() ? QModelIndex() : createIndex(node->row, 0, node);
}

QModelIndex FolderTreeModel::TopIndex() const
{
    // The desktop is always the invisible root's only child.
    return IndexOf(invisibleRoot_->children.front().get());
}

std::string FolderTreeModel::PathOf(const QModelIndex& index) const
{
    return index.isValid() ? NodeOf(index)->path : std::string();
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* node = NodeOf(parent);
    // Only column 0 exists, and rows outside the children give an invalid index.
    if (column != 0 || row < 0 || row >= static_cast<int>(node->children.size())) {
        return {};
    }
    return createIndex(row, 0, node->children[static_cast<std::size_t>(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const
{
    return child.isValid() ? IndexOf(NodeOf(child)->parent) : QModelIndex();
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const
{
    // Children hang only off column 0.
    if (parent.column() > 0) {
        return 0;
    }
    return static_cast<int>(NodeOf(parent)->children.size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const
{
    const Node* node = NodeOf(parent);
    // Listed folders answer from their children; unlisted ones from the last answer, with no
    // answer yet counted as yes, so the expand arrow shows until the file system is asked.
    return node->listed ? !node->children.empty() : node->hasSubfolder.value_or(true);
}

void FolderTreeModel::LearnWhetherItHasSubfolders(const QModelIndex& index)
{
    Node* node = NodeOf(index);
    // Skipped for the invisible root, for listed folders, and for answers fresh since the last
    // Refresh, so each row asks the file system at most once per refresh.
    if (!index.isValid() || node->listed || node->subfolderAnswerFresh) {
        return;
    }
    node->subfolderAnswerFresh = true;
    const bool answer = HasSubfolder(node->path);
    // Only a change from what hasChildren was reporting is signalled: a first yes matches the
    // assumed yes and emits nothing, while a no emits dataChanged so the view redraws the arrow.
    if (answer != node->hasSubfolder.value_or(true)) {
        node->hasSubfolder = answer;
        emit dataChanged(index, index);
    } else {
        node->hasSubfolder = answer;
    }
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const
{
    // True until listed, so Qt's fetchMore is what first reads a folder.
    return !NodeOf(parent)->listed;
}

void FolderTreeModel::fetchMore(const QModelIndex& parent)
{
    List(NodeOf(parent));
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    const Node* node = NodeOf(index);
    if (role == Qt::DisplayRole) {
        return node->text;
    }
    if (role == Qt::DecorationRole) {
        // Indexed by Kind, so the entries must keep the order Desktop, Home, Root, Folder.
        static constexpr QStyle::StandardPixmap icons[] = {
            QStyle::SP_DesktopIcon, QStyle::SP_DirHomeIcon, QStyle::SP_DriveHDIcon,
            QStyle::SP_DirIcon};
        return QApplication::style()->standardIcon(icons[node->kind]);
    }
    return {};
}

void FolderTreeModel::List(Node* node)
{
    if (node->listed) {
        return;
    }
    node->listed = true;
    std::vector<std::string> names = SubfolderNames(node->path);
    if (names.empty()) {
        return;
    }
    // An unlisted node has no children, so every name goes in as rows 0 to n-1 under one
    // notification.
    beginInsertRows(IndexOf(node), 0, static_cast<int>(names.size()) - 1);
    for (std::string& name : names) {
        node->children.push_back(node->MakeChild(std::move(name)));
    }
    node->Renumber();
    endInsertRows();
}

void FolderTreeModel::Relist(Node* node)
{
    // Removing and inserting only the differences keeps the surviving nodes, and with them their
    // expansion and selection; removal runs from the back so the rows not yet visited keep their
    // numbers.
    const std::vector<std::string> fresh = SubfolderNames(node->path);
    const std::unordered_set<std::string> present(fresh.begin(), fresh.end());
    for (int row = static_cast<int>(node->children.size()) - 1; row >= 0; --row) {
        if (present.count(node->children[static_cast<std::size_t>(row)]->name) == 0) {
            beginRemoveRows(IndexOf(node), row, row);
            node->children.erase(node->children.begin() + row);
            node->Renumber();
            endRemoveRows();
        }
    }
    // What is left keeps the listing's order, so the new names slot in between.
    std::size_t row = 0;
    // Example: children {a, c, d} and fresh {a, b, d}. c is removed, leaving {a, d}; a matches row
    // 0, b differs from d at row 1 and is inserted there, and d then matches row 2.
    for (const std::string& name : fresh) {
        if (row >= node->children.size() || node->children[row]->name != name) {
            const int at = static_cast<int>(row);
            beginInsertRows(IndexOf(node), at, at);
            node->children.insert(node->children.begin() + at, node->MakeChild(name));
            node->Renumber();
            endInsertRows();
        }
        ++row;
    }
}

void FolderTreeModel::Refresh()
{
    // Depth-first walk from the desktop with an explicit stack; unlisted nodes have no children,
    // so nothing below them is visited. The desktop's fixed children are not relisted.
    std::vector<Node*> pending{invisibleRoot_->children.front().get()};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        if (!node->listed) {
            continue;
        }
        if (node->kind != Node::Desktop) {
            Relist(node);
        }
        for (const auto& child : node->children) {
            // Every child, listed or not, has its subfolder answer marked stale so the next paint
            // asks again.
            child->subfolderAnswerFresh = false;
            pending.push_back(child.get());
        }
    }
}

// Lists the folder when needed, then looks for the name; a miss leads to one Relist and one more
// search, and a second miss gives nullptr.
FolderTreeModel::Node* FolderTreeModel::ChildNamed(Node* node, const std::string& name)
{
    const auto find = [node, &name]() -> Node* {
        for (const auto& child : node->children) {
            if (child->name == name) {
                return child.get();
            }
        }
        return nullptr;
    };
    if (!node->listed) {
        List(node);
    }
    Node* child = find();
    if (child == nullptr) {
        // Made since the folder was listed.
        Relist(node);
        child = find();
    }
    return child;
}

QModelIndex FolderTreeModel::IndexOfPath(const std::string& path)
{
    // Only absolute paths to an existing folder are walked.
    if (path.empty() || path.front() != '/' || !FolderIsPresent(path)) {
        return {};
    }
    std::vector<std::string> levels = PathLevels(path);
    const Node* desktop = invisibleRoot_->children.front().get();
    // The root node is the desktop's last child whether or not home is present.
    Node* node = desktop->children.back().get();
    const Node* home = desktop->children.front().get();
    // A path inside home is walked from the home node with home's levels dropped: with home
    // "/home/u", "/home/u/docs" walks {docs}. Levels are compared whole, so "/home/user" does not
    // match, and home itself walks nothing and gives the home node.
    if (home->kind == Node::Home) {
        const std::vector<std::string> homeLevels = PathLevels(home->path);
        if (levels.size() >= homeLevels.size() &&
            std::equal(homeLevels.begin(), homeLevels.end(), levels.begin())) {
            levels.erase(levels.begin(), levels.begin() + static_cast<long>(homeLevels.size()));
            node = desktop->children.front().get();
        }
    }
    for (const std::string& level : levels) {
        // Each step lists its parent if needed; a level that is not found ends the search.
        node = ChildNamed(node, level);
        if (node == nullptr) {
            return {};
        }
    }
    return IndexOf(node);
}
