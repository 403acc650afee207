#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The full paths of the files a walk collects, in the order collected: often hundreds of
// thousands, and touching fresh memory is most of what such a walk waits on. A walk collects
// folder by folder, so each folder is kept once, where its files follow one another, and each
// file keeps only its name, packed with the others in large blocks: a quarter of the memory of
// a string per path. Nothing stored moves as the list grows. A path is handed out as a string
// of its own.
class PathList {
  public:
    // Reads the paths in order, each as a new string.
    class Iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string;

        Iterator(const PathList& list, std::size_t k) : list_(&list), k_(k) {}
        std::string operator*() const { return (*list_)[k_]; }
        Iterator& operator++()
        {
            ++k_;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++k_;
            return before;
        }
        bool operator==(const Iterator& other) const = default;

      private:
        const PathList* list_;
        std::size_t k_;
    };

    void push_back(std::string_view path);
    // The same for the path folder + name, the folder with its trailing separator and the name
    // without any.
    void Append(std::string_view folder, std::string_view name);
    void clear();

    std::size_t size() const { return files_.size(); }
    bool empty() const { return files_.empty(); }
    std::string operator[](std::size_t k) const;
    // The same, or std::out_of_range past the end.
    std::string at(std::size_t k) const;
    // The name of path k, after its last separator.
    std::string_view NameOf(std::size_t k) const;

    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }

  private:
    struct File {
        const char* name;
        std::uint32_t nameLength;
        std::uint32_t folder;
    };

    // A place for the name's bytes that never moves.
    const char* KeepName(std::string_view name);

    // Each folder with its trailing separator; "" for paths without one.
    std::deque<std::string> folders_;
    std::deque<File> files_;
    std::vector<std::unique_ptr<char[]>> nameBlocks_;
    std::size_t lastBlockBytes_ = 0;
    std::size_t lastBlockUsed_ = 0;
};
