/*
 * Hands each form's global pointer to CreateAppForm in a fixed order; the first one made becomes
 * the application's main window.
 */
#include "ProgramForms.h"

#include "About.h"
#include "ConclusionUnit.h"
#include "DirectoryDialogUnit.h"
#include "MainUnit.h"
#include "SaveDialogUnit.h"

#include "application/Application.h"

void CreateProgramForms()
{
    CreateAppForm(MainUnit::MainForm);
    CreateAppForm(DirectoryDialogUnit::DirectoryDialogForm);
    CreateAppForm(ConclusionUnit::ConclusionForm);
    CreateAppForm(SaveDialogUnit::SaveDialogForm);
    CreateAppForm(About::AboutBox);
}
