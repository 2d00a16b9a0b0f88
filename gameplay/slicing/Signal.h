#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Game::Slicing {

// The listeners of one notification. Listeners may add or remove listeners (themselves
// included) while it is raised: one added then waits for the next time, one removed is not
// called any more. Main thread only
template <class... Args>
class Signal {
public:
    // Returns the id that Remove takes
    int Add(std::function<void(Args...)> listener) {
        auto slot = std::make_shared<Slot>();
        slot->id = m_nextId++;
        slot->listener = std::move(listener);
        m_slots.push_back(slot);
        return slot->id;
    }
    // Unknown ids are ignored
    void Remove(int id) {
        for (auto it = m_slots.begin(); it != m_slots.end(); ++it) {
            if ((*it)->id != id) continue;
            (*it)->live = false;
            m_slots.erase(it);
            return;
        }
    }
    void Clear() {
        for (auto& slot : m_slots) slot->live = false;
        m_slots.clear();
    }
    size_t Count() const { return m_slots.size(); }

    void Invoke(Args... args) const {
        if (m_slots.empty()) return;
        // A copy, so listeners can change the list while it runs
        std::vector<std::shared_ptr<Slot>> slots = m_slots;
        for (const auto& slot : slots)
            if (slot->live && slot->listener) slot->listener(args...);
    }

private:
    struct Slot {
        int id = 0;
        bool live = true;
        std::function<void(Args...)> listener;
    };

    std::vector<std::shared_ptr<Slot>> m_slots;
    int m_nextId = 1;
};

}  // namespace Game::Slicing
