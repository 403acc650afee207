#pragma once

// Builds the program's five windows in the order the program makes them: the main window
// (the first, so the application's main window), the folder chooser, the wait window, the
// image file dialog and the About box. They belong to the application object.
void CreateProgramForms();
