#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/events/component_ref.h"

namespace game::core {

// One of the bus's receiver arrays: filled once at start-up, never changed
// afterwards. A receiver whose scene object has been destroyed since is
// skipped rather than called through a dangling pointer.
template <class T>
class ReceiverList {
public:
    void Append(T& receiver) {
        m_Entries.push_back({&receiver, ComponentRef(dynamic_cast<const engine::Component*>(&receiver))});
    }

    std::size_t Size() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }

    // The receivers in array order, those since destroyed left out.
    std::vector<T*> Receivers() const {
        std::vector<T*> out;
        for (const Entry& e : m_Entries)
            if (e.ref.Alive()) out.push_back(e.receiver);
        return out;
    }

    // Calls call(receiver) for each entry in order, asking IsActive() just
    // before each call. An exception from a receiver leaves the loop; the
    // array itself is untouched.
    template <class Call>
    void ForEachActive(const Call& call) const {
        for (std::size_t i = 0; i < m_Entries.size(); ++i) {
            T* receiver = m_Entries[i].receiver;
            if (m_Entries[i].ref.Alive() && receiver->IsActive()) call(*receiver);
        }
    }

private:
    struct Entry {
        T* receiver;
        ComponentRef ref;
    };
    std::vector<Entry> m_Entries;
};

}  // namespace game::core
