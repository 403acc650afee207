/*
 * Tree view that, once the base class has handled a change of current index, expands the new
 * current node when that index is valid.
 */
#include "shell/TVirtualExplorerTreeview.h"

TVirtualExplorerTreeview::TVirtualExplorerTreeview(QWidget* parent) : TVirtualExplorerTree(parent)
{
}

void TVirtualExplorerTreeview::currentChanged(const QModelIndex& current,
                                              const QModelIndex& previous)
{
    TVirtualExplorerTree::currentChanged(current, previous);
    if (current.isValid()) {
        expand(current);
    }
}
