/*
 * Defines the wait window's global pointer and builds the window, loading form pictures before
 * setupUi.
 */
#include "ConclusionUnit.h"

#include "FormPictures.h"

namespace ConclusionUnit {

TConclusionForm* ConclusionForm = nullptr;

} // namespace ConclusionUnit

TConclusionForm::TConclusionForm(QWidget* parent) : TForm(parent)
{
    LoadFormPictures();
    setupUi(this);
}
