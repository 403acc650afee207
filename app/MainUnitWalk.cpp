#include "BitmapName.h"
#include "MainUnit.h"

#include "application/Application.h"
#include "rtl/FileStamp.h"
#include "rtl/FolderListing.h"
#include "rtl/PathText.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

using namespace MainUnit;

namespace {

// What one walk has listed, so that it lists no folder and no file twice.
//
// A folder is entered once, by the first path that reaches it, so a link to a folder already
// walked lists nothing twice and a cycle of links ends. A file reached through a link gives no
// row when the walk has already entered the folder that holds it (the file is, or will be,
// listed there under its own name) or has listed it through an earlier link; otherwise the link
// stands for it, and the file gives no second row when the walk meets it later. Hard links are
// distinct entries, each of them a row.
struct WalkOnce {
    std::set<FileIdentity> entered;
    // By folder not entered yet, the names of its files listed through links.
    std::map<FileIdentity, std::set<std::string>> listedThroughLinks;

    // Whether the link at the path, which leads to a file, is the file's row.
    bool ListsThroughLink(const std::string& path)
    {
        const std::optional<EntryPlace> behind = EntryBehindLink(path);
        if (!behind) {
            return true; // a broken link is a name of its own
        }
        if (entered.count(behind->folder) != 0 && IsBitmapName(behind->name)) {
            return false;
        }
        return listedThroughLinks[behind->folder].insert(behind->name).second;
    }
};

// Walks one folder, given with its trailing separator, depth first: a subfolder is walked
// when its entry comes, so its files land in the lists at that place.
void ScanFolder(TMainForm& form, const std::string& folder, const NamesOnlyWalk& namesOnly,
                WalkOnce& walk)
{
    FileIdentity here;
    const auto firstEntry = [&walk, &here](const FileIdentity& identity) {
        here = identity;
        return walk.entered.insert(identity).second;
    };
    const SizeWanted sizeWanted =
        namesOnly ? SizeWanted([](const std::string&) { return false; }) : IsBitmapName;
    // A folder of many entries pumps while it is listed too.
    const std::vector<FolderEntry> entries =
        ListFolderOnce(folder, sizeWanted, firstEntry, ProcessPendingMessages);
    // Files listed through links before this folder was entered. Now that it is, links add
    // only names that its own listing passes over.
    const auto linked = walk.listedThroughLinks.find(here);
    const std::set<std::string>* listedAlready =
        linked == walk.listedThroughLinks.end() ? nullptr : &linked->second;
    for (const FolderEntry& entry : entries) {
        ProcessPendingMessages();
        if (entry.isFolder) {
            ScanFolder(form, folder + entry.name + '/', namesOnly, walk);
        } else if (IsBitmapName(entry.name) &&
                   (entry.isLink
                        ? walk.ListsThroughLink(folder + entry.name)
                        : listedAlready == nullptr || listedAlready->count(entry.name) == 0)) {
            FoundPaths->Append(folder, entry.name);
            FoundSizes->push_back(entry.size);
            FoundLastWrites->push_back(entry.lastWrite);
            if (namesOnly) {
                namesOnly(FoundPaths->size() - 1);
            }
        }
        // Checked after every entry, also after a subfolder's walk, so that a stop deep in
        // the tree ends every level on the way up.
        if (SearchAborted) {
            form.WalkAbortSteps();
            return;
        }
        if (SearchStopped) {
            return;
        }
    }
}

} // namespace

void TMainForm::ScanDirectory(const std::string& folder, const NamesOnlyWalk& namesOnly)
{
    WalkOnce walk;
    ScanFolder(*this, WithTrailingSeparator(folder), namesOnly, walk);
}

void TMainForm::StoreSizeAndLastWrite(std::size_t k, const std::optional<FileStamp>& stamp)
{
    (*FoundSizes)[k] = stamp ? stamp->size : 0;
    (*FoundLastWrites)[k] = stamp ? std::optional(stamp->LastWriteSeconds()) : std::nullopt;
}

void TMainForm::WalkAbortSteps()
{
    StopSearchProgress();
    Label4->setCaption(QStringLiteral("Search aborted!"));
    BlankPreview();
}
