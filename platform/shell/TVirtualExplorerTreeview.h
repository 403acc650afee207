#pragma once

#include "shell/TVirtualExplorerTree.h"

// The folder tree of a folder chooser: like TVirtualExplorerTree, and a node expands when it
// becomes the current node, by mouse or keyboard.
class TVirtualExplorerTreeview : public TVirtualExplorerTree {
    Q_OBJECT

  public:
    explicit TVirtualExplorerTreeview(QWidget* parent = nullptr);

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};
