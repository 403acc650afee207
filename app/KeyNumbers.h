#pragma once

#include "rtl/InSteps.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

// Numbers the distinct keys from 0 in the order they are first met. The table is open
// addressing over one array beside the keys themselves, so hundreds of thousands of keys are
// numbered, and freed, in a handful of allocations. The keys lie in blocks that never move:
// a growing array of them would be copied whole into fresh memory, one step far longer than a
// pump when it holds a hundred thousand keys.
template <class Key> class KeyNumbers {
  public:
    // between, when given, is called between the steps of a growth of the table: at hundreds of
    // thousands of keys, filling the new table and placing every key again takes far longer
    // than a window may go unanswered.
    explicit KeyNumbers(std::function<void()> between = {}) : between_(std::move(between)) {}

    std::uint32_t NumberOf(const Key& key)
    {
        if ((keys_.size() + 1) * 2 > slots_.size()) {
            Grow();
        }
        std::size_t slot = Slot(key);
        while (slots_[slot] != 0) {
            if (keys_[slots_[slot] - 1] == key) {
                return slots_[slot] - 1;
            }
            slot = (slot + 1) & (slots_.size() - 1);
        }
        keys_.push_back(key);
        slots_[slot] = static_cast<std::uint32_t>(keys_.size());
        return slots_[slot] - 1;
    }

  private:
    std::size_t Slot(const Key& key) const { return Slot(key, slots_.size()); }
    static std::size_t Slot(const Key& key, std::size_t tableSize)
    {
        return std::hash<Key>{}(key) & (tableSize - 1);
    }

    // Twice the room, every key placed again; a slot holds its key's number plus one, 0 free.
    // Both the filling and the placing go a few pages' worth at a time.
    void Grow()
    {
        const std::size_t size = slots_.empty() ? 64 : slots_.size() * 2;
        std::vector<std::uint32_t> grown;
        AssignInSteps(grown, size, std::uint32_t{0}, [this] { Between(); });
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            std::size_t slot = Slot(keys_[k], size);
            while (grown[slot] != 0) {
                slot = (slot + 1) & (size - 1);
            }
            grown[slot] = static_cast<std::uint32_t>(k + 1);
            if ((k + 1) % StepKeys == 0) {
                Between();
            }
        }
        slots_.swap(grown);
    }

    void Between() const
    {
        if (between_) {
            between_();
        }
    }

    // A step's work in placing the keys: a few thousand of them.
    static constexpr std::size_t StepKeys = 4 * 1024;

    std::function<void()> between_;
    std::deque<Key> keys_;
    std::vector<std::uint32_t> slots_;
};
