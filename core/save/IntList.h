#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace Assets::Scripts::Game {

// A list of ints as the save file holds it. The file records the list's whole backing array
// (its capacity), the live count and a change counter; this keeps all three and grows the
// way the formatter's list does, so a record written by us matches one written by the
// formatter, and a file read and written back keeps its bytes.
class IntList {
public:
    IntList() = default;
    // Adds each value in turn, as a collection initialiser does
    IntList(std::initializer_list<int32_t> values);

    // A list as the file describes it: `items` is the whole backing array, of which the
    // first `size` entries are live; the caller has checked 0 <= size <= items.size()
    static IntList FromParts(std::vector<int32_t> items, int32_t size, int32_t version);

    int32_t Count() const { return m_size; }
    bool Empty() const { return m_size == 0; }
    int32_t Capacity() const { return static_cast<int32_t>(m_items.size()); }
    int32_t Version() const { return m_version; }
    // The whole backing array, as the file stores it
    std::span<const int32_t> Items() const { return m_items; }
    std::span<const int32_t> Values() const { return {m_items.data(), static_cast<size_t>(m_size)}; }
    const int32_t* begin() const { return m_items.data(); }
    const int32_t* end() const { return m_items.data() + m_size; }

    // The index must be in [0, Count)
    int32_t operator[](int32_t index) const;
    void Set(int32_t index, int32_t value);
    void Add(int32_t value);
    bool Contains(int32_t value) const { return IndexOf(value) >= 0; }
    int32_t IndexOf(int32_t value) const;
    // Removes the first occurrence; false when there is none
    bool Remove(int32_t value);
    void RemoveAt(int32_t index);
    void Clear();

    friend bool operator==(const IntList&, const IntList&) = default;

private:
    std::vector<int32_t> m_items;  // length is the capacity; entries past m_size are stale
    int32_t m_size = 0;
    int32_t m_version = 0;
};

}  // namespace Assets::Scripts::Game
