#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Numbers the distinct keys from 0 in the order they are first met. The table is open
// addressing over one array beside the keys themselves, so hundreds of thousands of keys are
// numbered, and freed, in a handful of allocations.
template <class Key> class KeyNumbers {
  public:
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
    std::size_t Slot(const Key& key) const { return std::hash<Key>{}(key) & (slots_.size() - 1); }

    // Twice the room, every key placed again; a slot holds its key's number plus one, 0 free.
    void Grow()
    {
        slots_.assign(slots_.empty() ? 64 : slots_.size() * 2, 0);
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            std::size_t slot = Slot(keys_[k]);
            while (slots_[slot] != 0) {
                slot = (slot + 1) & (slots_.size() - 1);
            }
            slots_[slot] = static_cast<std::uint32_t>(k + 1);
        }
    }

    std::vector<Key> keys_;
    std::vector<std::uint32_t> slots_;
};
