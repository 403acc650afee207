#include "About.h"
#include "ApplicationTitle.h"
#include "ConclusionUnit.h"
#include "DirectoryDialogUnit.h"
#include "MainUnit.h"
#include "SaveDialogUnit.h"

#include "application/Application.h"
#include "application/TApplication.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    SetApplicationTitle(QString::fromUtf8(ProductTitle));
    CreateAppForm(MainUnit::MainForm);
    CreateAppForm(DirectoryDialogUnit::DirectoryDialogForm);
    CreateAppForm(ConclusionUnit::ConclusionForm);
    CreateAppForm(SaveDialogUnit::SaveDialogForm);
    CreateAppForm(About::AboutBox);
    return RunApplication();
}
