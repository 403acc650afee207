#pragma once

#include "ImageEnProc.h"

#include <functional>

// Runs an operation on the two processors whose frame refuses: one without a bitmap and one
// that may not convert `unconvertible` (a picture of a format the operation does not take),
// and checks that neither sends a notification.
void ExpectRefusedSilently(TIEBitmap& unconvertible,
                           const std::function<void(TImageEnProc&)>& operation);
