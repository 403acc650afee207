/*
 * ConfirmMoveToTrash goes to a hook kept in a function-local static when one is set; otherwise it
 * asks the user.
 */
#include "application/TrashConfirmation.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace {

std::function<bool(const QString&)>& Hook()
{
    static std::function<bool(const QString&)> hook;
    return hook;
}

} // namespace

bool ConfirmMoveToTrash(const QString& question)
{
    if (Hook()) {
        return Hook()(question);
    }
    // The box defaults to No, and any answer other than Yes returns false.
    return QMessageBox::question(nullptr, QGuiApplication::applicationDisplayName(), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void SetTrashConfirmationHook(std::function<bool(const QString& question)> hook)
{
    Hook() = std::move(hook);
}
