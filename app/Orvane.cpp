#include "ProductTitle.h"
#include "ProgramForms.h"

#include "application/Application.h"
#include "application/TApplication.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    SetApplicationTitle(QString::fromUtf8(ProductTitle));
    CreateProgramForms();
    return RunApplication();
}
