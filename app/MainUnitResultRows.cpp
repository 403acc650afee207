#include "MainUnit.h"

#include "imaging/TImageEnIO.h"
#include "rtl/FileSizeText.h"
#include "rtl/FileTimes.h"

#include <string>
#include <utility>

using namespace MainUnit;

namespace {

// A row of the change of the selection being reported was selected.
bool PreviewAfterSelection = false;

} // namespace

void TMainForm::AddResultRow(std::size_t i, const QString& similarity, const QString& block,
                             const std::optional<QDate>& lastWriteDay)
{
    std::string path = FoundPaths->at(i);
    const int row = ListView1->AddListItem();
    ListView1->SetItemCaption(row, std::move(path));
    ListView1->AddSubItem(row, FormatFileSize(FoundSizes->at(i)));
    const std::optional<std::int64_t>& walked = FoundLastWrites->at(i);
    const std::optional<QDate> written = lastWriteDay ? lastWriteDay
                                         : walked     ? std::optional(LocalDayOf(*walked))
                                                      : std::nullopt;
    ListView1->AddSubItem(row, written ? ShortDateText(*written) : QString());
    ListView1->AddSubItem(row, similarity);
    ListView1->AddSubItem(row, block);
    ListView1->MakeItemVisible(row, true);
}

// The preview always shows the first selected row in list order, whichever row changed. Its
// file is read again only when the preview would change: another file, the file changed since,
// or the preview drawn anew with something else meanwhile. A big picture takes a while to read,
// so it is read beside the window, which goes on answering; a later selection, a blanked
// preview or a closed window lets go of it.
void TMainForm::PreviewFirstSelectedRow()
{
    const int first = ListView1->ItemIndex();
    if (first == -1) {
        return;
    }
    const std::string path = ListView1->ItemCaption(first);
    TImageEnIO& io = ImageEnView2->ViewIO();
    if (!io.ShowsFileAsItStands(path)) {
        io.LoadImageFileBesideWindow(path);
    }
}

void TMainForm::SelectAndPreviewRow(int k)
{
    ListView1->setItemIndex(k);
    PreviewFirstSelectedRow();
}

void TMainForm::ListView1SelectItem(int, bool Selected)
{
    if (!Selected || ListView1->ListItemCount() == 0) {
        return;
    }
    // Every row of one change is reported, and the first selected row is the same for all of
    // them: the preview follows once, after the last.
    if (ListView1->ReportingSelection()) {
        PreviewAfterSelection = true;
        return;
    }
    PreviewFirstSelectedRow();
}

void TMainForm::PreviewSelectionReported()
{
    if (PreviewAfterSelection) {
        PreviewAfterSelection = false;
        PreviewFirstSelectedRow();
    }
}
