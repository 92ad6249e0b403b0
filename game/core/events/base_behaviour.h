#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "game/core/events/component_ref.h"
#include "game/core/events/scene_search.h"

namespace game::core {

// A component base whose lookups are cached per type. Every lookup caches
// its answer, an absent one included: a lookup that found nothing keeps
// answering absent even after a matching object appears. A found object that
// is destroyed afterwards reads as absent, never as a dangling pointer.
//
// Derive as `class Popup : public engine::ComponentOf<Popup, BaseBehaviour>`.
// A copy (Node::Instantiate) starts with empty caches of its own.
class BaseBehaviour : public engine::Component {
public:
    BaseBehaviour() = default;
    BaseBehaviour(const BaseBehaviour& other) : engine::Component(other) {}

    // The T on this object, looked up once.
    template <class T>
    T* SingleGet() {
        return Cached<T>(m_Components, std::type_index(typeid(T)), [this] { return GetNode().GetComponent<T>(); });
    }

    // The first T on this object or below it (inactive ones too when
    // includeInactive), looked up once per class whatever includeInactive
    // says on later calls.
    template <class T>
    T* SingleGetChild(bool includeInactive = false) {
        return Cached<T>(m_ChildComponents, std::type_index(typeid(T)),
                         [this, includeInactive] { return GetNode().GetComponentInChildren<T>(includeInactive); });
    }

    // The first active T anywhere in this object's scene, looked up once per
    // class for every BaseBehaviour (until ClearSharedCaches).
    template <class T>
    T* SingleFind() const {
        return Cached<T>(SharedFinds(), std::type_index(typeid(T)),
                         [this] { return FirstActiveComponentBelow<T>(GetNode().Root()); });
    }

    // The object stored under customName, or under T's full class name when
    // customName is empty. The first call for a name runs createFunc and
    // stores its result (nullptr too). createFunc returns a component
    // attached to a node, or nullptr.
    template <class T>
    T* SingleCreateIfNotExist(const std::function<T*()>& createFunc, std::string_view customName = {}) {
        const std::string key = customName.empty() ? ClassName<T>() : std::string(customName);
        return Cached<T>(m_Created, key, [&createFunc] { return createFunc ? createFunc() : nullptr; });
    }
    template <class T>
    T* SingleCreateIfNotExist(std::string_view customName, const std::function<T*()>& createFunc) {
        return SingleCreateIfNotExist<T>(createFunc, customName);
    }

    // Forgets the object stored under T's full class name.
    template <class T>
    void SingleClear() {
        m_Created.erase(ClassName<T>());
    }

    // Forgets every SingleFind answer (a new run, and every test).
    static void ClearSharedCaches();

    // T's full class name, e.g. "game::core::BaseBehaviour".
    template <class T>
    static std::string ClassName() {
        return DemangledName(typeid(T));
    }

private:
    struct CachedLookup {
        void* object = nullptr;
        ComponentRef ref;
    };

    template <class T, class Key, class Find>
    static T* Cached(std::unordered_map<Key, CachedLookup>& cache, const Key& key, const Find& find) {
        static_assert(std::is_polymorphic_v<T>, "lookups find components or the interfaces they implement");
        auto it = cache.find(key);
        if (it == cache.end()) {
            T* found = find();
            it = cache.emplace(key, CachedLookup{found, ComponentRef(dynamic_cast<const engine::Component*>(found))})
                     .first;
        }
        CachedLookup& entry = it->second;
        if (!entry.object) return nullptr;
        if (!entry.ref.Alive()) {
            // Dead for good: the address may be reused by a later object.
            entry.object = nullptr;
            return nullptr;
        }
        return static_cast<T*>(entry.object);
    }

    static std::string DemangledName(const std::type_info& type);
    static std::unordered_map<std::type_index, CachedLookup>& SharedFinds();

    std::unordered_map<std::type_index, CachedLookup> m_Components;
    std::unordered_map<std::type_index, CachedLookup> m_ChildComponents;
    std::unordered_map<std::string, CachedLookup> m_Created;
};

}  // namespace game::core
