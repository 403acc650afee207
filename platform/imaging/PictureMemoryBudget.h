#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>

// The bytes of picture memory that every thread loading pictures shares. A load asks for the
// bytes it expects to hold at its peak and waits its turn: loads are let in in the order they
// asked, each as soon as its bytes fit beside those already in, and one that needs more than
// the whole budget goes in alone, once no other holds any. However many threads load at once,
// they hold no more than the budget or one picture bigger than it. No load waits forever, as
// long as a thread asks only while it holds nothing: each holder ends without waiting for
// another.
class PictureMemoryBudget {
  public:
    explicit PictureMemoryBudget(std::int64_t bytes) : total_(bytes) {}
    PictureMemoryBudget(const PictureMemoryBudget&) = delete;
    PictureMemoryBudget& operator=(const PictureMemoryBudget&) = delete;

    // Bytes let in, handed back when it goes.
    class Admission {
      public:
        Admission(Admission&& other) noexcept;
        Admission& operator=(Admission&& other) noexcept;
        ~Admission();

      private:
        friend class PictureMemoryBudget;
        Admission(PictureMemoryBudget* budget, std::int64_t bytes) : budget_(budget), bytes_(bytes)
        {
        }

        PictureMemoryBudget* budget_;
        std::int64_t bytes_;
    };

    // Waits until it is this load's turn and its bytes fit.
    Admission Admit(std::int64_t bytes);
    // Waits until this load may hold the whole budget, with no other load beside it.
    Admission AdmitAlone() { return Admit(total_); }
    // The same waits, given up as soon as a stop is requested: the load then holds nothing
    // and its turn passes to the next in line. Nothing when given up.
    std::optional<Admission> AdmitUnlessStopped(std::int64_t bytes, const std::stop_token& stop);
    std::optional<Admission> AdmitAloneUnlessStopped(const std::stop_token& stop)
    {
        return AdmitUnlessStopped(total_, stop);
    }

    std::int64_t BytesInUse() const;
    // How many loads have asked for their turn so far, let in, waiting or given up: a thread
    // that must ask after another knows from it that the other stands in line.
    std::uint64_t TurnsTaken() const;

  private:
    void Release(std::int64_t bytes);
    // The next turn that a load still waits for is served.
    void PassTurn();

    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    const std::int64_t total_;
    std::int64_t inUse_ = 0;
    std::uint64_t nextTurn_ = 0;
    std::uint64_t turnServed_ = 0;
    // Turns not yet served whose loads have given up waiting.
    std::set<std::uint64_t> givenUp_;
};
