/*
 * Entry point: titles the application, builds its windows and runs its event loop until it quits.
 */
#include "ProductTitle.h"
#include "ProgramForms.h"

#include "application/Application.h"
#include "application/PrivateRuntimeFolder.h"
#include "application/TApplication.h"

int main(int argc, char** argv)
{
    // Declared first, so it is made before the application object and destroyed after it.
    const PrivateRuntimeFolder runtimeFolder;
    TApplication application(argc, argv);
    SetApplicationTitle(QString::fromUtf8(ProductTitle));
    CreateProgramForms();
    return RunApplication();
}
