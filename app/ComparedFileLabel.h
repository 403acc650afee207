#pragma once

#include "PathList.h"

#include <QLabel>
#include <QString>

#include <cstddef>
#include <vector>

// The label beside "Comparison with:" while an image search compares: it names the file
// compared last, its path shortened to the label's width. Each path is shortened once per run
// (the font and the width cannot change while the run keeps the window busy), and the label
// takes its new text only when it can be seen (SetDisplayUpdate), not at every comparison.
class ComparedFileLabel {
  public:
    ComparedFileLabel(QLabel& label, const PathList& paths);
    ~ComparedFileLabel();
    ComparedFileLabel(const ComparedFileLabel&) = delete;
    ComparedFileLabel& operator=(const ComparedFileLabel&) = delete;

    void Show(std::size_t file);

  private:
    void Update();

    QLabel& label_;
    const PathList& paths_;
    std::vector<QString> shortened_;
    std::size_t pending_;
    std::size_t shown_;
};
