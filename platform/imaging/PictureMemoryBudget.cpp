/*
 * Moves bytes of a shared budget in and out through a turn-ordered wait. Each ask takes a ticket
 * from nextTurn_ and waits on changed_ until turnServed_ reaches it and its bytes fit. Admission
 * hands its bytes back through Release when destroyed or overwritten. A stopped wait hands its
 * turn on, and PassTurn skips turns given up out of order.
 */
#include "imaging/PictureMemoryBudget.h"

#include <algorithm>
#include <utility>

// The moved-from admission keeps a null budget, so its destructor releases nothing.
PictureMemoryBudget::Admission::Admission(Admission&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(other.bytes_)
{
}

PictureMemoryBudget::Admission&
PictureMemoryBudget::Admission::operator=(Admission&& other) noexcept
{
    if (this != &other) {
        // This admission's own bytes go back before it takes over the other's.
        if (budget_ != nullptr) {
            budget_->Release(bytes_);
        }
        budget_ = std::exchange(other.budget_, nullptr);
        bytes_ = other.bytes_;
    }
    return *this;
}

PictureMemoryBudget::Admission::~Admission()
{
    if (budget_ != nullptr) {
        budget_->Release(bytes_);
    }
}

PictureMemoryBudget::Admission PictureMemoryBudget::Admit(std::int64_t bytes)
{
    // A default stop_token can never be stopped, so the wait only returns once admitted and the
    // optional always holds a value.
    return *AdmitUnlessStopped(bytes, std::stop_token());
}

std::optional<PictureMemoryBudget::Admission>
PictureMemoryBudget::AdmitUnlessStopped(std::int64_t bytes, const std::stop_token& stop)
{
    // A negative request counts as zero, so it can never lower inUse_.
    bytes = std::max<std::int64_t>(bytes, 0);
    std::unique_lock lock(mutex_);
    const std::uint64_t turn = nextTurn_++;
    // With total 100 and 70 in use, 40 waits because 40 > 30, while 150 goes in once inUse_ is 0.
    const bool admitted = changed_.wait(lock, stop, [&] {
        return turn == turnServed_ && (inUse_ == 0 || bytes <= total_ - inUse_);
    });
    if (!admitted) {
        // A waiter behind the served turn records itself in givenUp_ instead. For example, if
        // turns 3 and 4 give up while 2 is served, passing 2 skips straight to 5.
        if (turn == turnServed_) {
            PassTurn();
        } else {
            givenUp_.insert(turn);
        }
        // The next in line may be this turn's follower.
        changed_.notify_all();
        return std::nullopt;
    }
    inUse_ += bytes;
    PassTurn();
    // The next in line may fit beside this one.
    changed_.notify_all();
    return Admission(this, bytes);
}

void PictureMemoryBudget::PassTurn()
{
    ++turnServed_;
    while (givenUp_.erase(turnServed_) != 0) {
        ++turnServed_;
    }
}

std::int64_t PictureMemoryBudget::BytesInUse() const
{
    const std::lock_guard lock(mutex_);
    return inUse_;
}

std::uint64_t PictureMemoryBudget::TurnsTaken() const
{
    const std::lock_guard lock(mutex_);
    return nextTurn_;
}

void PictureMemoryBudget::Release(std::int64_t bytes)
{
    {
        const std::lock_guard lock(mutex_);
        inUse_ -= bytes;
    }
    changed_.notify_all();
}
