#include "BitmapName.h"
#include "MainUnit.h"

#include "application/Application.h"
#include "rtl/FileStamp.h"
#include "rtl/FolderListing.h"
#include "rtl/PathText.h"

#include <set>

using namespace MainUnit;

namespace {

// The folders one walk has entered. Each is entered once, by the first path that reaches it,
// so a link to a folder already walked lists nothing twice and a cycle of links ends.
using EnteredFolders = std::set<FileIdentity>;

// Walks one folder, given with its trailing separator, depth first: a subfolder is walked
// when its entry comes, so its files land in the lists at that place.
void ScanFolder(TMainForm& form, const std::string& folder, const NamesOnlyWalk& namesOnly,
                EnteredFolders& entered)
{
    const auto firstEntry = [&entered](const FileIdentity& identity) {
        return entered.insert(identity).second;
    };
    const SizeWanted sizeWanted =
        namesOnly ? SizeWanted([](const std::string&) { return false; }) : IsBitmapName;
    // A folder of many entries pumps while it is listed too.
    for (const FolderEntry& entry :
         ListFolderOnce(folder, sizeWanted, firstEntry, ProcessPendingMessages)) {
        ProcessPendingMessages();
        if (entry.isFolder) {
            ScanFolder(form, folder + entry.name + '/', namesOnly, entered);
        } else if (IsBitmapName(entry.name)) {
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
    EnteredFolders entered;
    ScanFolder(*this, WithTrailingSeparator(folder), namesOnly, entered);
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
