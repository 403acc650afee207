#pragma once

#include <chrono>
#include <functional>

// A long operation pumps after every small step, tens of thousands of times a second. A full
// pass of the event loop (reading the window system's input, running timers, redrawing) costs
// far more than such a step, so a pump runs one at most once a few milliseconds, which is
// still far quicker than anyone can notice. The events posted meanwhile, such as a queued call
// or a close request, are handled at every pump, so what the caller of a pump has just posted
// is handled by that same pump.
//
// Redrawing is by far the costliest part of a pass: while a pump runs, a window's redraw comes
// at most once a frame; one held back is done when the frame is over, in a later pump or in
// the event loop, so nothing stays undrawn.
class PumpThrottle {
  public:
    // Runs one pump; beforePass, when set, runs first whenever the pump runs a full pass.
    static void ProcessEvents(const std::function<void()>& beforePass);

    // Whether a little time has passed since the last pump, read from the kernel's coarse
    // clock, which costs next to nothing, and every few looks from the fine clock: a loop of
    // steps far shorter than a pump pumps when this says so instead of after every step.
    static bool Due();
    // The same read from the fine clock alone: for a wait, whose looks come far apart and each
    // of which a busy machine may stretch to milliseconds.
    static bool DueByFineClock();

    // The longest time between two pumps since the last reset, counting the stretch from the
    // reset to the first pump and from the last pump to now.
    static std::chrono::nanoseconds LongestGap();
    static void ResetLongestGap();
};
