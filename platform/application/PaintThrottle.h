#pragma once

// Redrawing the windows is by far the costliest part of a pump: a search that pumps after
// every file, each file changing a label, the progress bar and the list, would spend nearly
// all its time redrawing. While a pump runs, a window's redraw comes at most once a frame;
// one held back is done when the frame is over, in a later pump or in the event loop, so
// nothing stays undrawn. Input, close requests and every other event are handled at once.
class PaintThrottle {
  public:
    // Runs one pump: every pending event is handled, redraws at most once a frame.
    static void ProcessEvents();
};
