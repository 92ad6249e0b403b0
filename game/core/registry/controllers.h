#pragma once

#include <typeindex>
#include <unordered_map>

namespace game::core {

// One controller per class. Controllers are components owned by the scene;
// the registry only points at them.
class Controllers {
public:
    // Replaces any earlier entry. An absent controller is logged as an error
    // and stored all the same, so a later Get answers absent.
    template <typename T>
    static void Add(T* controller) {
        if (!controller) LogNullAdd();
        Entries()[std::type_index(typeid(T))] = controller;
    }

    // Absent when nothing is registered under T.
    template <typename T>
    static T* Get() {
        auto it = Entries().find(std::type_index(typeid(T)));
        return it == Entries().end() ? nullptr : static_cast<T*>(it->second);
    }

    // Forgets one controller (a destroyed scene object), if it is the one
    // registered.
    template <typename T>
    static void Remove(T* controller) {
        auto it = Entries().find(std::type_index(typeid(T)));
        if (it != Entries().end() && it->second == controller) Entries().erase(it);
    }

    static void Clear() { Entries().clear(); }

private:
    static void LogNullAdd();
    static std::unordered_map<std::type_index, void*>& Entries();
};

}  // namespace game::core
