#include "BitmapName.h"
#include "MainUnit.h"

#include "application/Application.h"
#include "rtl/FolderListing.h"
#include "rtl/PathText.h"

#include <set>

using namespace MainUnit;

namespace {

// The links to folders that one walk has followed: each is followed once, so a cycle of
// links ends.
using FollowedLinks = std::set<FileIdentity>;

// Walks one folder, given with its trailing separator, depth first: a subfolder is walked
// when its entry comes, so its files land in the lists at that place.
void ScanFolder(TMainForm& form, const std::string& folder, FollowedLinks& followed)
{
    for (const FolderEntry& entry : ListFolder(folder, IsBitmapName)) {
        ProcessPendingMessages();
        if (entry.isFolder) {
            if (!entry.isLink || followed.insert(entry.identity).second) {
                ScanFolder(form, folder + entry.name + '/', followed);
            }
        } else if (IsBitmapName(entry.name)) {
            FoundPaths->push_back(folder + entry.name);
            FoundSizes->push_back(entry.size);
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
    FollowedLinks followed;
    ScanFolder(*this, WithTrailingSeparator(folder), followed);
}

void TMainForm::WalkAbortSteps()
{
    StopSearchProgress();
    Label4->setCaption(QStringLiteral("Search aborted!"));
    BlankPreview();
}
