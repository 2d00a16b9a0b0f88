#include "core/save/IntList.h"

#include <algorithm>

#include "engine/platform/Assert.h"

namespace Assets::Scripts::Game {

IntList::IntList(std::initializer_list<int32_t> values) {
    for (int32_t v : values) Add(v);
}

IntList IntList::FromParts(std::vector<int32_t> items, int32_t size, int32_t version) {
    IntList list;
    list.m_items = std::move(items);
    list.m_size = size;
    list.m_version = version;
    return list;
}

int32_t IntList::operator[](int32_t index) const {
    SW_ASSERT(index >= 0 && index < m_size, "list index out of range");
    if (index < 0 || index >= m_size) return 0;
    return m_items[static_cast<size_t>(index)];
}

void IntList::Set(int32_t index, int32_t value) {
    SW_ASSERT(index >= 0 && index < m_size, "list index out of range");
    if (index < 0 || index >= m_size) return;
    m_items[static_cast<size_t>(index)] = value;
    ++m_version;
}

void IntList::Add(int32_t value) {
    if (m_size == Capacity()) {
        // Empty lists start at four entries, full ones double
        size_t capacity = m_items.empty() ? 4 : m_items.size() * 2;
        m_items.resize(capacity, 0);
    }
    m_items[static_cast<size_t>(m_size++)] = value;
    ++m_version;
}

int32_t IntList::IndexOf(int32_t value) const {
    auto it = std::find(begin(), end(), value);
    return it == end() ? -1 : static_cast<int32_t>(it - begin());
}

bool IntList::Remove(int32_t value) {
    int32_t index = IndexOf(value);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
}

void IntList::RemoveAt(int32_t index) {
    SW_ASSERT(index >= 0 && index < m_size, "list index out of range");
    if (index < 0 || index >= m_size) return;
    // The vacated slot keeps its value: the formatter's list clears slots only for types that
    // hold references, and the file records the whole array
    std::copy(m_items.begin() + index + 1, m_items.begin() + m_size, m_items.begin() + index);
    --m_size;
    ++m_version;
}

void IntList::Clear() {
    m_size = 0;
    ++m_version;
}

}  // namespace Assets::Scripts::Game
