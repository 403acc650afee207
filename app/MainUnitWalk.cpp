#include "BitmapName.h"
#include "MainUnit.h"

#include "application/Application.h"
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
void ScanFolder(TMainForm& form, const std::string& folder, EnteredFolders& entered)
{
    const auto firstEntry = [&entered](const FileIdentity& identity) {
        return entered.insert(identity).second;
    };
    // A folder of many entries pumps while it is listed too.
    for (const FolderEntry& entry :
         ListFolderOnce(folder, IsBitmapName, firstEntry, ProcessPendingMessages)) {
        ProcessPendingMessages();
        if (entry.isFolder) {
            ScanFolder(form, folder + entry.name + '/', entered);
        } else if (IsBitmapName(entry.name)) {
            FoundPaths->push_back(folder + entry.name);
            FoundSizes->push_back(entry.size);
            FoundLastWrites->push_back(entry.lastWrite);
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

void TMainForm::ScanDirectory(const std::string& folder)
{
    EnteredFolders entered;
    ScanFolder(*this, WithTrailingSeparator(folder), entered);
}

void TMainForm::WalkAbortSteps()
{
    StopSearchProgress();
    Label4->setCaption(QStringLiteral("Search aborted!"));
    BlankPreview();
}
