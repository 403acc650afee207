#pragma once

#include <QString>

#include <functional>

// Asks the user, in a box with Yes and No, whether to move files to the trash. True for Yes.
bool ConfirmMoveToTrash(const QString& question);

// Test seam: answers ConfirmMoveToTrash in place of the user; the box is not shown and the
// hook gets the question. Empty by default, and then it costs one test of an empty function.
void SetTrashConfirmationHook(std::function<bool(const QString& question)> hook);
