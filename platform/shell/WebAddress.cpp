/*
 * Parses the address as a URL and hands it to a settable hook, which always reports success, or
 * else to the desktop services.
 */
#include "shell/WebAddress.h"

#include <QDesktopServices>

namespace {

std::function<void(const QUrl&)>& Hook()
{
    static std::function<void(const QUrl&)> hook;
    return hook;
}

} // namespace

bool OpenWebAddress(const QString& address)
{
    const QUrl url(address);
    if (Hook()) {
        Hook()(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

void SetOpenWebAddressHook(std::function<void(const QUrl& address)> hook)
{
    Hook() = std::move(hook);
}
