/*
 * Opens a new sample picture through the shared save dialog, shrunk to its open part. A cancel or
 * an empty path leaves everything as it was. Otherwise the previous search's rows, views,
 * thumbnails and paths are cleared. Then the sample's thumbnail goes into a new slot, is shown in
 * ImageEnView1, and is copied to ImageEnView3 as the reference. The path label shows the file's
 * path shortened to the label's width.
 */
#include "BlankView.h"
#include "MainUnit.h"
#include "SaveDialogUnit.h"

#include "application/Application.h"
#include "controls/RepaintNow.h"
#include "rtl/ShortenedPath.h"

using namespace MainUnit;
using SaveDialogUnit::OpenedImagePath;
using SaveDialogUnit::SaveDialogForm;

namespace {

// The height that leaves only the dialog's upper, open part in view.
constexpr int OpenPartHeight = 352;

} // namespace

void TMainForm::bt_OpenImageClick()
{
    SaveDialogForm->resize(SaveDialogForm->width(), OpenPartHeight);
    SaveDialogForm->DrawPanel->setCaption(QStringLiteral("Open Image"));
    SaveDialogForm->bt_CancelOpen->setVisible(true);
    SaveDialogForm->bt_OpenImage->setVisible(true);
    if (ShowFormModal(SaveDialogForm) != TSaveDialogForm::OpenResult || OpenedImagePath.empty()) {
        return;
    }
    // A new sample starts a new search: nothing of the last one stays.
    ListView1->Clear();
    BlankPreview();
    ImageEnMView1->ClearThumbnails();
    BlankView(*ImageEnView3);
    BlankView(*ImageEnView4);
    Label4->setCaption(QStringLiteral("New search"));
    FoundPaths->clear();
    RepaintNow(Label4);

    // The filter is set before the slot is added, as it is for each thumbnail of a search.
    ImageEnMView1->ThumbnailFilter = rfNone;
    const int sample = ImageEnMView1->AppendThumbnailSlot();
    ImageEnMView1->LoadThumbnailFromFile(sample, OpenedImagePath);
    LoadThumbnailIntoView(ImageEnView1, sample);
    // This reference only serves until the next search, which builds it again from ImageEnView1.
    AssignFromTBitmap(ImageEnView3->ViewIEBitmap(), ImageEnView1->ViewTBitmap());
    ImageEnView1->RefreshView();
    Label10->setText(ShortenPathToWidth(OpenedImagePath, Label10->font(), Label10->width()));
}
