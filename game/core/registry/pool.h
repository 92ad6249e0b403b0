#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace game::core {

// One shared object per class: the run's switches, the player record, the
// configuration, the screen groups. Get creates a default object on first
// request; Set replaces the entry, so holders of the old object must look it
// up again (the accessors of the controllers do, on every call).
class Pool {
public:
    template <typename T>
    static T& Get() {
        auto& entry = Entries()[std::type_index(typeid(T))];
        if (!entry) entry = std::make_shared<T>();
        return *static_cast<T*>(entry.get());
    }

    // An absent value is refused with an error log; the old entry stays.
    template <typename T>
    static void Set(std::shared_ptr<T> value) {
        if (!value) {
            LogNullSet();
            return;
        }
        Entries()[std::type_index(typeid(T))] = std::move(value);
    }

    template <typename T>
    static bool Has() {
        auto it = Entries().find(std::type_index(typeid(T)));
        return it != Entries().end() && it->second;
    }

    // Forgets every entry: a new run (and every test) starts empty.
    static void Clear() { Entries().clear(); }

private:
    static void LogNullSet();
    static std::unordered_map<std::type_index, std::shared_ptr<void>>& Entries();
};

}  // namespace game::core
