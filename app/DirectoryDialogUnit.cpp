#include "DirectoryDialogUnit.h"

namespace DirectoryDialogUnit {

TDirectoryDialogForm* DirectoryDialogForm = nullptr;

} // namespace DirectoryDialogUnit

TDirectoryDialogForm::TDirectoryDialogForm(QWidget* parent) : TForm(parent)
{
    setupUi(this);
}
