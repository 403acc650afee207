#include "MainUnit.h"

// Commands whose work is not written yet; each moves to the file of its own concern.

void TMainForm::bt_OpenImageClick() {}
