// The save part below the separator strip: file-name templates, the name box with its key
// filter, the format choice with its option panels, and its two buttons.
#include "SaveDialogUnit.h"

namespace SaveDialogUnit {

// Edit2KeyPress swallows any typed character outside this list, for example '.', '/' or '-'.
const QString FolderNameChars = QStringLiteral(
    "abcdefghijklmnopqrstuvwxyz 0123456789_!&?ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "\u0410\u0411\u0412\u0413\u0414\u0415\u0416\u0417\u0418\u0419\u041A\u041B\u041C\u041D\u041E"
    "\u041F\u0420\u0421\u0422\u0423\u0424\u0425\u0426\u0427\u0428\u0429\u042A\u042B\u042C\u042D"
    "\u042E\u042F\u0430\u0431\u0432\u0433\u0434\u0435\u0436\u0437\u0438\u0439\u043A\u043B\u043C"
    "\u043D\u043E\u043F\u0440\u0441\u0442\u0443\u0444\u0445\u0446\u0447\u0448\u0449\u044A\u044B"
    "\u044C\u044D\u044E\u044F\u0401\u0451");

} // namespace SaveDialogUnit

using namespace SaveDialogUnit;

namespace {

// Items of the format choice that have an option panel.
constexpr int JpegItem = 1;
constexpr int PngItem = 2;
// Item 0 has no option panel, so choosing it hides all three panels.
constexpr int GifItem = 3;

// Backspace is let through so that typed characters can still be deleted.
constexpr QChar Backspace = QChar(8);
constexpr QChar Swallowed = QChar(0);

} // namespace

void TSaveDialogForm::ComboBox1Click()
{
    // The template's text is set directly and does not pass through Edit2KeyPress.
    Edit2->setText(ComboBox1->currentText());
}

void TSaveDialogForm::Edit2KeyPress(QChar& Key)
{
    if (Key != Backspace && !FolderNameChars.contains(Key)) {
        // The key is replaced, not refused, so the box receives no character.
        Key = Swallowed;
    }
}

void TSaveDialogForm::ComboBox2Change()
{
    const int item = ComboBox2->currentIndex();
    if (item < 0) {
        // Index -1 means no item is chosen; the panels then stay as they were.
        return;
    }
    // Example: item 1 shows only JPGPanel; item 2 shows only PNGPanel.
    JPGPanel->setVisible(item == JpegItem);
    PNGPanel->setVisible(item == PngItem);
    GIFPanel->setVisible(item == GifItem);
}

void TSaveDialogForm::tb_JPEGChange()
{
    // The label shows the slider's raw position.
    JPEGQualityLabel->setText(QString::number(tb_JPEG->Position()));
}

void TSaveDialogForm::tb_PNGChange()
{
    lb_PNGCompression->setText(QString::number(tb_PNG->Position()));
}

void TSaveDialogForm::bt_CancelSaveMouseEnter()
{
    // Unlike the open part's buttons, which use SetHover, these only toggle their panel's
    // transparency.
    SaveCancelPanel->setTransparent(false);
}

void TSaveDialogForm::bt_CancelSaveMouseExit()
{
    SaveCancelPanel->setTransparent(true);
}

void TSaveDialogForm::bt_SaveImageMouseEnter()
{
    SaveSavePanel->setTransparent(false);
}

void TSaveDialogForm::bt_SaveImageMouseExit()
{
    SaveSavePanel->setTransparent(true);
}

void TSaveDialogForm::bt_CancelSaveClick()
{
    done(CancelResult);
}

void TSaveDialogForm::bt_SaveImageClick()
{
    // Only the dialog's result is set here; nothing is saved.
    done(SaveResult);
}
