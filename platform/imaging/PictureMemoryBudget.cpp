#include "imaging/PictureMemoryBudget.h"

#include <algorithm>
#include <utility>

PictureMemoryBudget::Admission::Admission(Admission&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(other.bytes_)
{
}

PictureMemoryBudget::Admission&
PictureMemoryBudget::Admission::operator=(Admission&& other) noexcept
{
    if (this != &other) {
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
    bytes = std::max<std::int64_t>(bytes, 0);
    std::unique_lock lock(mutex_);
    const std::uint64_t turn = nextTurn_++;
    changed_.wait(lock,
                  [&] { return turn == turnServed_ && (inUse_ == 0 || bytes <= total_ - inUse_); });
    inUse_ += bytes;
    ++turnServed_;
    // The next in line may fit beside this one.
    changed_.notify_all();
    return Admission(this, bytes);
}

std::int64_t PictureMemoryBudget::BytesInUse() const
{
    const std::lock_guard lock(mutex_);
    return inUse_;
}

void PictureMemoryBudget::Release(std::int64_t bytes)
{
    {
        const std::lock_guard lock(mutex_);
        inUse_ -= bytes;
    }
    changed_.notify_all();
}
