#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Which file-system object a path leads to: its device and inode.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

// One entry of a folder, as its listing gives it: nothing is opened to fill it.
struct FolderEntry {
    std::string name;      // the file system's own bytes, without the folder
    bool isFolder = false; // a folder, or a link that leads to one
    bool isLink = false;
    std::int64_t size = 0; // the whole size in bytes; 0 for folders, broken links and the
                           // files whose size was not asked for
    // The last write, in seconds since 1970, from the same look-up as the size; nothing where
    // there was none (folders, broken links, files whose size was not asked for).
    std::optional<std::int64_t> lastWrite;

    // Hidden entries are those whose name starts with a dot.
    bool isHidden() const { return !name.empty() && name.front() == '.'; }
};

// The entries of a folder, "." and ".." left out, in name order: the names compared with
// their letters A to Z lowered, and names equal that way by their bytes. The same folder
// is therefore always listed in the same order. A folder that cannot be listed (missing,
// unreadable, path too long) gives no entries.
//
// Reading a file's size costs a look-up of its own, so a walk that needs the sizes of a few
// files only says which: sizeWanted is asked with the name of each plain file, and a file it
// says no to keeps size 0. Without it every file is sized.
using SizeWanted = std::function<bool(const std::string& name)>;
std::vector<FolderEntry> ListFolder(const std::string& folder, const SizeWanted& sizeWanted = {});

// The same listing for a walk that enters each folder once, whatever path or link leads to it:
// entered is asked with the identity of the folder as opened, and when it says no, the folder
// gives no entries.
//
// A link found in a proc file system is not followed: it is listed as a link that leads to no
// folder and has no size. Such links lead to the folders and files of other processes (their
// working folder, root, program, descriptors and mapped files), so following them would reach
// real folders first under paths that vanish with the process; the walk reaches those folders
// by their real paths instead. A link elsewhere whose way passes through one of those links
// (to /proc/<pid>/cwd, say, or /proc/self/root/...) is left out of the listing; a link to /proc
// itself or to a process's folder there is followed, and the links inside are then not.
//
// A folder of a hundred thousand entries takes a good part of a second to list. whileListing,
// when given, is called every few hundred entries read and between the steps that put them in
// order, so that the caller can keep a window answering; the entries are the same either way.
using FolderEntered = std::function<bool(const FileIdentity& folder)>;
using WhileListing = std::function<void()>;
std::vector<FolderEntry> ListFolderOnce(const std::string& folder, const SizeWanted& sizeWanted,
                                        const FolderEntered& entered,
                                        const WhileListing& whileListing = {});

// Where a link finally leads, every link on the way resolved: the folder that holds the entry
// and the entry's name there. Nothing when the link leads nowhere.
struct EntryPlace {
    FileIdentity folder;
    std::string name;
};
std::optional<EntryPlace> EntryBehindLink(const std::string& path);
