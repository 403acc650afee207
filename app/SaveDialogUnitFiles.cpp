// The open part's file handling: listing the selected folder, previewing the selected entry,
// drawing the rows, and the two commands that change the folder (new folder, delete file).
#include "BitmapName.h"
#include "BlankView.h"
#include "SaveDialogUnit.h"

#include "application/Application.h"
#include "controls/TCanvas.h"
#include "imaging/TImageEnIO.h"
#include "rtl/FileEntries.h"
#include "rtl/FolderListing.h"
#include "rtl/PathText.h"
#include "shell/RecycleBin.h"

#include <QScopedValueRollback>

#include <algorithm>

using namespace SaveDialogUnit;

namespace {

// The icon of a ".bmp" entry in the row icons.
constexpr int BitmapIcon = 2;

// Why a listed entry could not be previewed, for the message box.
QString LoadFailureText(const std::string& path)
{
    // The folder check comes first: a folder named like "x.bmp" passes the listing filter and then
    // fails to load as a picture.
    QString reason = QStringLiteral("The file is damaged or holds no picture that can be read.");
    if (FolderIsPresent(path)) {
        reason = QStringLiteral("It is a folder, not a file.");
    } else if (!FileIsPresent(path)) {
        reason = QStringLiteral("The file no longer exists.");
    }
    return QStringLiteral("Cannot load the picture ") + PathToText(path) + QStringLiteral(".\n") +
           reason;
}

} // namespace

void TSaveDialogForm::ListImageFiles(const std::string& folder, TListBox& items)
{
    // Reset first, so an empty or unreadable folder reports a count of 0.
    ImageFileCount = 0;
    for (const FolderEntry& entry : ListFolder(folder)) {
        if (entry.isHidden()) {
            continue;
        }
        // Only the name is tested, so a folder whose name passes is listed as well.
        if (IsBitmapName(entry.name)) {
            items.Add(entry.name);
            ++ImageFileCount;
        }
    }
}

void TSaveDialogForm::RefreshFolderList(int row)
{
    Label6->clear();
    Label7->clear();
    Label10->clear();
    Label4->clear();
    ListBox1->Clear();

    const std::string folder = ExplorerTree1->SelectedPath();
    // With no folder selected, the list stays empty and Panel2 is shown, as for a folder with no
    // images.
    if (folder.empty()) {
        Panel2->show();
        return;
    }
    CurrentImagePath = WithTrailingSeparator(folder);
    Label4->setText(PathToText(CurrentImagePath));

    ListImageFiles(CurrentImagePath, *ListBox1);
    {
        // The rollback sets listing_ back to false even if the pump throws.
        const QScopedValueRollback<bool> listing(listing_, true);
        ProcessPendingMessages();
    }

    Label7->setText(QStringLiteral("Files Count: ") + QString::number(ImageFileCount));
    if (ListBox1->Count() == 0) {
        Panel2->show();
        return;
    }
    Panel2->hide();
    // Example: deleting row 4 of 5 leaves 4 rows, so min(4, 3) selects row 3, the new last row.
    const int selected = std::min(row, ListBox1->Count() - 1);
    ListBox1->setItemIndex(selected);
    ListBox1->SetListBoxSelected(selected, true);
    // Called directly, so the preview and labels follow the selection made here.
    ListBox1Click();
}

void TSaveDialogForm::ExplorerTree1Change()
{
    // Blanked first, as RefreshFolderList expects of its caller.
    BlankView(*FileImage);
    RefreshFolderList(0);
}

void TSaveDialogForm::ListBox1Click()
{
    const int row = ListBox1->ItemIndex();
    // Rebuilt from the tree's selection rather than appended to CurrentImagePath, which may
    // already end in a file name.
    CurrentImagePath = WithTrailingSeparator(ExplorerTree1->SelectedPath()) + ListBox1->Item(row);
    Label4->setText(PathToText(CurrentImagePath));

    BlankView(*FileImage);
    // On failure the message box is shown and the preview stays blank.
    if (!FileImage->ViewIO().LoadImageFile(CurrentImagePath)) {
        ShowMessageBox(LoadFailureText(CurrentImagePath));
        return;
    }
    const TBitmap picture = FileImage->ViewTBitmap();
    Label6->setText(QStringLiteral("Width: ") + QString::number(picture.Width()) +
                    QStringLiteral("; Height: ") + QString::number(picture.Height()));
    Label10->setText(PathToText(FileNameOfPath(CurrentImagePath)));
}

void TSaveDialogForm::ListBox1DrawItem(int Index, TCanvas& Canvas, const QRect& Rect, bool)
{
    CanvasFillRect(Canvas, Rect);
    // Every row gets the same icon, since only ".bmp" entries are listed.
    DrawListImage(*ImageList2, Canvas, Rect.left() + 2, Rect.top(), BitmapIcon);
    CanvasTextOut(Canvas, Rect.left() + ImageList2->Width() + 4, Rect.top(),
                  PathToText(ListBox1->Item(Index)));
}

void TSaveDialogForm::bt_DeleteFileClick()
{
    if (ListBox1->Count() == 0 || listing_) {
        return;
    }
    // Read before the refresh, which empties the list.
    const int row = ListBox1->ItemIndex();
    // The path label shows CurrentImagePath; the variable keeps the name's exact bytes.
    DeleteToRecycleBin(CurrentImagePath);
    FileImage->FillWithBackground();
    // The same index selects the entry that moved up into the deleted one's place.
    RefreshFolderList(row);
}

void TSaveDialogForm::bt_CreateFolderClick()
{
    const std::string folder = ExplorerTree1->SelectedPath();
    if (folder.empty()) {
        return;
    }
    NewFolderPath = WithTrailingSeparator(folder) + PathFromText(Edit1->text());
    CreateFolderPath(NewFolderPath);
    // Refreshed before browsing, so the new folder is already in the tree.
    ExplorerTree1->RefreshTree();
    ExplorerTree1->BrowseToPath(NewFolderPath);
}
