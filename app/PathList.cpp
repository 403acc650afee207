/*
 * Stores paths as shared folder strings plus names packed into large byte blocks. push_back splits
 * a path at its last '/' and hands both parts to Append. Append stores a folder again only when it
 * differs from the last one, and KeepName copies each name into the current block or a new one.
 * Reading joins the folder and the name into a fresh string.
 */
#include "PathList.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// Large beside a name, small beside the memory of a big walk.
constexpr std::size_t NameBlockBytes = 64 * 1024;

} // namespace

void PathList::push_back(std::string_view path)
{
    const std::size_t separator = path.rfind('/');
    // For "a/b.bmp" the separator is at 1, so the folder is "a/" and the name "b.bmp"; with no '/'
    // the folder is "" and the whole path is the name.
    const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
    Append(path.substr(0, nameStart), path.substr(nameStart));
}

void PathList::Append(std::string_view folder, std::string_view name)
{
    // Only the last folder is compared, so a folder that comes back after another is stored a
    // second time under a new index.
    if (folders_.empty() || folders_.back() != folder) {
        folders_.emplace_back(folder);
    }
    files_.push_back({KeepName(name), static_cast<std::uint32_t>(name.size()),
                      static_cast<std::uint32_t>(folders_.size() - 1)});
}

void PathList::clear()
{
    folders_.clear();
    files_.clear();
    nameBlocks_.clear();
    // With zero bytes free, the next non-empty name always opens a fresh block.
    lastBlockBytes_ = 0;
    lastBlockUsed_ = 0;
}

std::string PathList::operator[](std::size_t k) const
{
    const File& file = files_[k];
    const std::string& folder = folders_[file.folder];
    std::string path;
    path.reserve(folder.size() + file.nameLength);
    path.append(folder).append(file.name, file.nameLength);
    return path;
}

std::string PathList::at(std::size_t k) const
{
    if (k >= size()) {
        throw std::out_of_range("PathList::at");
    }
    return (*this)[k];
}

std::string_view PathList::NameOf(std::size_t k) const
{
    return {files_[k].name, files_[k].nameLength};
}

const char* PathList::KeepName(std::string_view name)
{
    if (name.empty()) {
        // Empty names take no block space; the literal's address never moves either.
        return "";
    }
    if (name.size() > lastBlockBytes_ - lastBlockUsed_) {
        // Left untouched until names are written to it, a page at a time.
        lastBlockBytes_ = std::max(NameBlockBytes, name.size());
        nameBlocks_.emplace_back(new char[lastBlockBytes_]);
        lastBlockUsed_ = 0;
    }
    char* const place = nameBlocks_.back().get() + lastBlockUsed_;
    std::memcpy(place, name.data(), name.size());
    lastBlockUsed_ += name.size();
    return place;
}
