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
// numbered, and freed, in a handful of allocations. A slot holds its key's number and the low
// half of the key's hash, which also chose the slot: a look-up reads a key only when the halves
// agree, nearly always its own, and a growth places the numbers again without reading a key.
// The keys lie in blocks that never move: a growing array of them would be copied whole into
// fresh memory, one step far longer than a pump when it holds a hundred thousand keys.
template <class Key, class Hash = std::hash<Key>> class KeyNumbers {
  public:
    // between, when given, is called between the steps of a growth of the table: at hundreds of
    // thousands of keys, filling the new table and placing every key again takes far longer
    // than a window may go unanswered.
    explicit KeyNumbers(std::function<void()> between = {}) : between_(std::move(between)) {}

    std::uint32_t NumberOf(const Key& key)
    {
        // Up to three slots in four taken: a slot that is not the key's own costs a look at
        // the slot alone, mostly in the same cache line as the one before.
        if ((keys_.size() + 1) * 4 > slots_.size() * 3) {
            Grow();
        }
        const auto hashHalf = static_cast<std::uint32_t>(Hash{}(key));
        std::size_t slot = hashHalf & (slots_.size() - 1);
        while (slots_[slot] != Free) {
            if (HashHalfOf(slots_[slot]) == hashHalf && keys_[NumberIn(slots_[slot])] == key) {
                return NumberIn(slots_[slot]);
            }
            slot = (slot + 1) & (slots_.size() - 1);
        }
        const auto number = static_cast<std::uint32_t>(keys_.size());
        keys_.push_back(key);
        slots_[slot] = SlotOf(hashHalf, number);
        return number;
    }

  private:
    // A slot: the hash's low half above, the number plus one below; 0 is a free slot.
    static constexpr std::uint64_t Free = 0;
    static std::uint64_t SlotOf(std::uint32_t hashHalf, std::uint32_t number)
    {
        return (std::uint64_t{hashHalf} << 32) | (std::uint64_t{number} + 1);
    }
    static std::uint32_t HashHalfOf(std::uint64_t slot)
    {
        return static_cast<std::uint32_t>(slot >> 32);
    }
    static std::uint32_t NumberIn(std::uint64_t slot)
    {
        return static_cast<std::uint32_t>(slot) - 1;
    }

    // Twice the room, every number placed again by the hash half its slot holds. Both the
    // filling and the placing go a few pages' worth at a time.
    void Grow()
    {
        const std::size_t size = slots_.empty() ? 64 : slots_.size() * 2;
        std::vector<std::uint64_t> grown;
        AssignInSteps(grown, size, Free, [this] { Between(); });
        for (std::size_t k = 0; k < slots_.size(); ++k) {
            if (slots_[k] == Free) {
                continue;
            }
            std::size_t slot = HashHalfOf(slots_[k]) & (size - 1);
            while (grown[slot] != Free) {
                slot = (slot + 1) & (size - 1);
            }
            grown[slot] = slots_[k];
            if ((k + 1) % StepSlots == 0) {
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

    // A step's work in placing the numbers: a few thousand slots.
    static constexpr std::size_t StepSlots = 8 * 1024;

    std::function<void()> between_;
    std::deque<Key> keys_;
    std::vector<std::uint64_t> slots_;
};
