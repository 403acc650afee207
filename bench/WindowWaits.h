#pragma once

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>

// How long the window's thread kept the window waiting, as its user would feel it: a timer of
// the window's thread asks to run every millisecond, and the longest time between two of its
// runs is the longest the window went without a full pass of its event loop (input read, timers
// run, redraws), counting the stretches from Start to the first run and from the last run to
// Longest. It watches from outside and leaves the search's own pumps as they are.
class WindowWaits {
  public:
    WindowWaits()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Note(); });
    }

    void Start()
    {
        longest_ = {};
        last_ = Clock::now();
        timer_.start();
    }

    // The longest wait since Start, in milliseconds; the timer goes on until the next Start.
    double LongestMilliseconds()
    {
        Note();
        timer_.stop();
        return std::chrono::duration<double, std::milli>(longest_).count();
    }

  private:
    using Clock = std::chrono::steady_clock;

    void Note()
    {
        const Clock::time_point now = Clock::now();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }

    QTimer timer_;
    Clock::time_point last_;
    Clock::duration longest_{};
};

// The machine's load average over the last minute, printed beside every timing.
inline double LoadAverage()
{
    double load = 0.0;
    return ::getloadavg(&load, 1) == 1 ? load : -1.0;
}
