#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

namespace engine {

class Scene;

// A node of the scene tree: a name, an active flag, ordered children (child
// order is drawing order), a rect transform and components. A parent owns
// its children; destroying a node is deferred to the end of the frame so
// the tree can be changed safely while it is being walked.
class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    RectTransform transform;

    // --- tree ---
    Node* Parent() const { return m_Parent; }
    Node& AddChild(std::string name);
    // Moves this node (and ownership of it) under another parent, last
    // among its children. With keepWorld the node stays where it is on
    // screen (position, rotation and uniform scale); otherwise its transform
    // values are kept as they are.
    void SetParent(Node& parent, bool keepWorld = false);
    std::size_t ChildCount() const { return m_Children.size(); }
    Node& Child(std::size_t index) const { return *m_Children.at(index); }
    const std::vector<std::unique_ptr<Node>>& Children() const { return m_Children; }
    Node& Root();
    Scene* GetScene();

    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped into range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A direct child by name, or a path of names below this node ("a/b/c").
    Node* Find(std::string_view path) const;
    // The first descendant (depth first, in child order) with the name.
    Node* FindDeep(std::string_view name, bool includeInactive = true) const;
    // The descendant with the name that is drawn last, over the others of
    // that name (an open popup's close button rather than one beneath it).
    Node* FindDeepTopmost(std::string_view name, bool includeInactive = true) const;

    // A deep copy of this subtree (names, flags, transforms and components)
    // added as the last child of parent. Created and enabled hooks run on the
    // copy as on any new node.
    Node& Instantiate(Node& parent) const;

    // Detaches at the end of the frame (Scene::Update or ReapDestroyed);
    // disabled and destroyed hooks run at once, and tweens and routines tied
    // to the subtree stop immediately.
    void Destroy();
    bool IsDestroyed() const { return m_Destroyed; }
    // Frees destroyed nodes below this one.
    void ReapDestroyed();

    // --- activation ---
    bool ActiveSelf() const { return m_Active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    // A hidden node and its subtree are neither drawn nor tapped, but stay
    // active: their components, tweens and routines run on.
    bool hidden = false;

    // --- geometry ---
    // The parent's rectangle size and pivot; the root node has no parent and
    // reports its own size.
    Vec2 ParentSize() const;
    Vec2 Size() const { return transform.Size(ParentSize()); }
    // Local space of this node: the origin is the pivot.
    Rect LocalRect() const;
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    Vec2 WorldPosition() const { return WorldMatrix().Apply({}); }
    // Top-left, top-right, bottom-right, bottom-left, in world space.
    std::array<Vec2, 4> WorldCorners() const;
    bool ContainsWorldPoint(Vec2 world) const;
    // Moves the pivot without moving the node on screen.
    void SetPivotKeepPlace(Vec2 pivot);

    // --- components ---
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRemoved(*c)) return t;
        return nullptr;
    }

    // This node first, then its descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        return FindComponentBelow<T>(includeInactive);
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        if (includeInactive || ActiveInHierarchy()) CollectComponents(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }
    // Runs its disabled and destroyed hooks now; it is freed at the end of
    // the frame and no longer found meanwhile.
    void RemoveComponent(Component& component);

    // Expires when the node is destroyed; tweens and routines hold it.
    std::weak_ptr<void> LifeToken() const { return m_Life; }

private:
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<Node> CloneDetached() const;
    void RunCreateHooks();
    static bool IsRemoved(const Component& c) { return c.m_Destroyed; }
    void PropagateActive(bool nowActive);
    void RunDestroyHooks();
    void SetSceneRoot(Scene* scene) { m_Scene = scene; }

    template <typename T>
    T* FindComponentBelow(bool includeInactive) const {
        if (m_Destroyed) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : m_Children)
            if (includeInactive || child->m_Active)
                if (auto* t = child->FindComponentBelow<T>(includeInactive)) return t;
        return nullptr;
    }

    template <typename T>
    void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
        if (m_Destroyed) return;
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRemoved(*c)) out.push_back(t);
        for (const auto& child : m_Children)
            if (includeInactive || child->m_Active) child->CollectComponents(out, includeInactive);
    }

    std::string m_Name;
    bool m_Active = true;
    bool m_Destroyed = false;
    Node* m_Parent = nullptr;
    Scene* m_Scene = nullptr;
    std::vector<std::unique_ptr<Node>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::shared_ptr<int> m_Life = std::make_shared<int>(0);
};

}  // namespace engine
