/*
 * Runs the operation once on a processor that may not convert the picture and once on a processor
 * without one. Each run counts its OnProgress and OnFinishWork calls, and the count must stay at
 * zero.
 */
#include "Refusal.h"

#include <gtest/gtest.h>

void ExpectRefusedSilently(TIEBitmap& unconvertible,
                           const std::function<void(TImageEnProc&)>& operation)
{
    TImageEnProc conversionOff(&unconvertible);
    conversionOff.AutoConvertFormat = false;
    TImageEnProc withoutBitmap;
    for (TImageEnProc* proc : {&conversionOff, &withoutBitmap}) {
        // The trace names which processor was running when an expectation fails.
        SCOPED_TRACE(proc == &withoutBitmap ? "without bitmap" : "conversion off");
        int notified = 0;
        proc->OnProgress = [&](TImageEnProc*, int) { ++notified; };
        proc->OnFinishWork = [&](TImageEnProc*) { ++notified; };
        operation(*proc);
        EXPECT_EQ(notified, 0);
    }
}
