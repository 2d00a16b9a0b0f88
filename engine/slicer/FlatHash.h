#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Engine::SlicerDetail {

// Open-addressing map from 64-bit keys to 32-bit values for the slicer's per-cut tables
// (welded cells, cut edges). Linear probing in one flat array: a cut touches a few hundred
// keys, and clearing the table for the next cut must cost about as little as filling it
class FlatHash64 {
public:
    static constexpr uint64_t kEmpty = ~uint64_t(0);

    // Empties the table and sizes it for about `expected` keys; keeps its memory
    void Reset(size_t expected) {
        size_t capacity = 16;
        while (capacity < expected * 2) capacity <<= 1;
        // A table left large by a big cut is kept unless it would take long to clear
        if (m_slots.size() < capacity || m_slots.size() > capacity * 8) {
            m_slots.assign(capacity, Slot{});
        } else if (m_count > 0) {
            for (Slot& slot : m_slots) slot.key = kEmpty;
        }
        m_mask = m_slots.size() - 1;
        m_count = 0;
    }

    // The value stored under `key`, or nullptr
    const uint32_t* Find(uint64_t key) const {
        for (size_t i = Hash(key) & m_mask;; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.key == key) return &slot.value;
            if (slot.key == kEmpty) return nullptr;
        }
    }
    uint32_t* Find(uint64_t key) { return const_cast<uint32_t*>(std::as_const(*this).Find(key)); }

    // The value under `key`; `inserted` tells whether it was just created with `value`
    uint32_t& Insert(uint64_t key, uint32_t value, bool& inserted) {
        if ((m_count + 1) * 2 > m_slots.size()) Grow();
        for (size_t i = Hash(key) & m_mask;; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (slot.key == key) {
                inserted = false;
                return slot.value;
            }
            if (slot.key == kEmpty) {
                slot.key = key;
                slot.value = value;
                ++m_count;
                inserted = true;
                return slot.value;
            }
        }
    }

    size_t Size() const { return m_count; }

private:
    struct Slot {
        uint64_t key = kEmpty;
        uint32_t value = 0;
    };

    static size_t Hash(uint64_t key) {
        key ^= key >> 31;
        key *= 0x9E3779B97F4A7C15ull;
        return size_t(key ^ (key >> 29));
    }

    void Grow() {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.assign(old.size() * 2, Slot{});
        m_mask = m_slots.size() - 1;
        m_count = 0;
        bool inserted = false;
        for (const Slot& slot : old)
            if (slot.key != kEmpty) Insert(slot.key, slot.value, inserted);
    }

    std::vector<Slot> m_slots{16};
    size_t m_mask = 15;
    size_t m_count = 0;
};

inline uint64_t PairKey(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }

}  // namespace Engine::SlicerDetail
