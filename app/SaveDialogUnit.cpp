#include "SaveDialogUnit.h"

namespace SaveDialogUnit {

TSaveDialogForm* SaveDialogForm = nullptr;

} // namespace SaveDialogUnit

TSaveDialogForm::TSaveDialogForm(QWidget* parent) : TForm(parent)
{
    setupUi(this);
}
