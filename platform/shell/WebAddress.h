#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Opens a web address in the user's default browser. False when no browser could be asked.
bool OpenWebAddress(const QString& address);

// Test seam: receives the address in place of the browser (the call then gives true). Empty by
// default, and then it costs one test of an empty function.
void SetOpenWebAddressHook(std::function<void(const QUrl& address)> hook);
