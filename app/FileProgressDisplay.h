#pragma once

#include <QLabel>

#include <cstddef>
#include <optional>

class TProgressBar;

// The progress of a search's loop over the collected files: the bar's position and, where the
// search shows one, the counter "<n> files be compared". Both would change with every file, tens
// of thousands of times a second; they take the file at work only when they can be seen
// (SetDisplayUpdate), so the window shows them as of its last drawn frame. The end of a search
// stops the updates before it empties the counter.
class FileProgressDisplay {
  public:
    // Without a bar or a counter, that one is left alone.
    FileProgressDisplay(TProgressBar* bar, QLabel* counter);
    ~FileProgressDisplay();
    FileProgressDisplay(const FileProgressDisplay&) = delete;
    FileProgressDisplay& operator=(const FileProgressDisplay&) = delete;

    // The number of files handled before the one now at work.
    void Show(std::size_t file) { pending_ = file; }

  private:
    void Update();

    TProgressBar* bar_;
    QLabel* counter_;
    std::optional<std::size_t> pending_;
    std::optional<std::size_t> shown_;
};
