#include "MainUnit.h"

// Commands whose work is not written yet; each moves to the file of its own concern.

void TMainForm::bt_OpenImageClick() {}
void TMainForm::bt_CopyFileClick() {}
void TMainForm::bt_MoveFileClick() {}
void TMainForm::bt_DeleteFileClick() {}
void TMainForm::bt_CopyImageClick() {}
