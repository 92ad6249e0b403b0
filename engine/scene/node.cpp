/*
 * Maintains the tree of owned nodes and drives component hooks through it. Activation wakes
 * parents before children and puts children to sleep before parents. Destroying runs the hooks at
 * once but only marks nodes and components, which stay in their lists until ReapDestroyed frees
 * them. Geometry is worked out on demand by walking up the parents, with no cached matrices to
 * invalidate.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

Node::Node(std::string name) : m_Name(std::move(name)) {}

Node::~Node() {
    // Children go first so that hooks deeper down still see their parents.
    m_Children.clear();
    // A node already destroyed has run its hooks and must not run them twice.
    if (!m_Destroyed) RunDestroyHooks();
}

Node& Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(std::move(name));
    child->m_Parent = this;
    m_Children.push_back(std::move(child));
    return *m_Children.back();
}

void Node::SetParent(Node& parent, bool keepWorld) {
    // A root has no parent list holding its ownership, so there is nothing to move and the call
    // does nothing. Under the same parent the node only becomes the last sibling.
    if (&parent == m_Parent || !m_Parent) {
        if (&parent == m_Parent) SetAsLastSibling();
        return;
    }
    // Refuse to move a node under its own subtree: that would orphan it.
    for (Node* p = &parent; p; p = p->m_Parent)
        if (p == this) return;
    // Both values depend on the old ancestors, so they are read before the node moves.
    const bool wasActive = ActiveInHierarchy();
    const Affine world = WorldMatrix();
    auto& siblings = m_Parent->m_Children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase, which would otherwise delete this node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    m_Parent = &parent;
    parent.m_Children.push_back(std::move(self));
    if (keepWorld) {
        // Expresses the old world placement in the new parent's space, then splits it into
        // rotation and scale. With a = 0 and b = 2, for example, the rotation is 90 degrees and
        // the x scale 2.
        const Affine local = parent.WorldMatrix().Inverse() * world;
        transform.rotation = std::atan2(local.b, local.a) * 180.0f / 3.14159265358979f;
        transform.scale = {std::hypot(local.a, local.b), std::hypot(local.c, local.d)};
        const Vec2 wanted{local.tx, local.ty};
        // The anchors stay as they are; only the gap between the wanted position and the one they
        // now give is added. ParentSize already refers to the new parent here.
        transform.anchoredPosition += wanted - transform.LocalPosition(ParentSize(), parent.transform.pivot);
    }
    const bool nowActive = ActiveInHierarchy();
    // Hooks run only if the effective state changed, so a move between two active parents triggers
    // none.
    if (wasActive != nowActive) PropagateActive(nowActive);
}

Node& Node::Root() {
    Node* n = this;
    while (n->m_Parent) n = n->m_Parent;
    return *n;
}

// Only the root's scene pointer is consulted, so a subtree changes scene with its root, and a
// detached one reports null unless its root has a scene.
Scene* Node::GetScene() { return Root().m_Scene; }

int Node::SiblingIndex() const {
    if (!m_Parent) return 0;
    const auto& s = m_Parent->m_Children;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!m_Parent) return;
    auto& s = m_Parent->m_Children;
    const int from = SiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == to) return;
    auto self = std::move(s[from]);
    s.erase(s.begin() + from);
    // The target is the index after removal: moving a to 2 in a, b, c, d leaves b, c, d, and
    // inserting there gives b, c, a, d.
    s.insert(s.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
    if (m_Parent) SetSiblingIndex(static_cast<int>(m_Parent->m_Children.size()) - 1);
}

// Each name is matched against direct children, inactive ones included. The first match is
// followed without backtracking, so a later sibling of the same name is not tried. An empty path
// gives null, not this node.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const auto name = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : current->m_Children)
            if (!child->m_Destroyed && child->m_Name == name) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current == this ? nullptr : current);
}

// Without includeInactive, a child switched off hides its whole subtree from the search. The state
// of this node and its ancestors is not checked.
Node* Node::FindDeep(std::string_view name, bool includeInactive) const {
    for (const auto& child : m_Children) {
        if (child->m_Destroyed || (!includeInactive && !child->m_Active)) continue;
        if (child->m_Name == name) return child.get();
        if (Node* found = child->FindDeep(name, includeInactive)) return found;
    }
    return nullptr;
}

Node* Node::FindDeepTopmost(std::string_view name, bool includeInactive) const {
    // Reverse drawing order: later siblings first, and a node's subtree
    // before the node, which is drawn under it.
    for (auto it = m_Children.rbegin(); it != m_Children.rend(); ++it) {
        const Node& child = **it;
        if (child.m_Destroyed || (!includeInactive && !child.m_Active)) continue;
        if (Node* found = child.FindDeepTopmost(name, includeInactive)) return found;
        if (child.m_Name == name) return const_cast<Node*>(&child);
    }
    return nullptr;
}

// Components are linked directly rather than through Attach, so no hook runs on a half-built copy;
// Instantiate runs them once the copy is in place.
std::unique_ptr<Node> Node::CloneDetached() const {
    auto copy = std::make_unique<Node>(m_Name);
    copy->transform = transform;
    copy->m_Active = m_Active;
    for (const auto& c : m_Components)
        if (!c->m_Destroyed) {
            copy->m_Components.push_back(c->Clone());
            copy->m_Components.back()->m_Node = copy.get();
        }
    for (const auto& child : m_Children)
        if (!child->m_Destroyed) {
            auto childCopy = child->CloneDetached();
            childCopy->m_Parent = copy.get();
            copy->m_Children.push_back(std::move(childCopy));
        }
    return copy;
}

void Node::RunCreateHooks() {
    for (std::size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->OnCreate();
    for (std::size_t i = 0; i < m_Children.size(); ++i) m_Children[i]->RunCreateHooks();
}

Node& Node::Instantiate(Node& parent) const {
    // The whole copy is made before it joins the tree, so a parent inside
    // this subtree does not get copied into itself.
    auto copy = CloneDetached();
    const bool active = copy->m_Active;
    // Held inactive while joining, so nothing is enabled during the create hooks. The SetActive
    // below restores the flag and enables the copy if its parent is active.
    copy->m_Active = false;
    copy->m_Parent = &parent;
    parent.m_Children.push_back(std::move(copy));
    Node& placed = *parent.m_Children.back();
    // Created hooks for the whole subtree first, then enabled hooks.
    placed.RunCreateHooks();
    placed.SetActive(active);
    return placed;
}

void Node::Destroy() {
    if (m_Destroyed) return;
    RunDestroyHooks();
}

void Node::RunDestroyHooks() {
    // Disable before destroy, deepest first, like deactivation.
    for (auto& child : m_Children)
        if (!child->m_Destroyed) child->RunDestroyHooks();
    // Set before the hooks, so this node already counts as inactive while they run and a nested
    // Destroy returns at once.
    m_Destroyed = true;
    // Expires the weak tokens handed out by LifeToken before this node's own hooks run.
    m_Life.reset();
    for (auto& c : m_Components) {
        c->Leave();
        if (!c->m_Destroyed) {
            c->m_Destroyed = true;
            c->OnDestroy();
        }
    }
}

// Erasing a destroyed child frees its whole subtree, so only survivors are searched further. This
// node is not freed here even if marked; that is left to its owner.
void Node::ReapDestroyed() {
    m_Components.erase(std::remove_if(m_Components.begin(), m_Components.end(),
                                      [](const auto& comp) { return comp->m_Destroyed; }),
                       m_Components.end());
    auto& c = m_Children;
    c.erase(std::remove_if(c.begin(), c.end(), [](const auto& n) { return n->m_Destroyed; }), c.end());
    for (std::size_t i = 0; i < c.size(); ++i) c[i]->ReapDestroyed();
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->m_Parent)
        if (!n->m_Active || n->m_Destroyed) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (m_Active == active || m_Destroyed) return;
    // Under an inactive parent only the flag changes; the hooks wait until the ancestors wake.
    const bool parentActive = !m_Parent || m_Parent->ActiveInHierarchy();
    m_Active = active;
    if (parentActive) PropagateActive(active);
}

// Children switched off themselves are skipped: they stay asleep when a parent wakes and have
// already left when it sleeps. Indices are used because a hook may add to the lists, which would
// invalidate iterators.
void Node::PropagateActive(bool nowActive) {
    if (nowActive) {
        // Parents wake before children.
        for (std::size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->Enter();
        for (std::size_t i = 0; i < m_Children.size(); ++i)
            if (m_Children[i]->m_Active && !m_Children[i]->m_Destroyed) m_Children[i]->PropagateActive(true);
    } else {
        for (std::size_t i = 0; i < m_Children.size(); ++i)
            if (m_Children[i]->m_Active) m_Children[i]->PropagateActive(false);
        for (std::size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->Leave();
    }
}

// A root is measured against its own sizeDelta, so with equal anchors its size is exactly that.
Vec2 Node::ParentSize() const { return m_Parent ? m_Parent->Size() : transform.sizeDelta; }

Rect Node::LocalRect() const {
    // A size of 100 by 40 with a centred pivot gives a rectangle starting at -50, -20.
    const Vec2 size = Size();
    return {-transform.pivot.x * size.x, -transform.pivot.y * size.y, size.x, size.y};
}

Affine Node::LocalMatrix() const {
    if (!m_Parent)
        return Affine::Translate(transform.anchoredPosition) * Affine::RotateDegrees(transform.rotation) *
               Affine::Scale(transform.scale);
    return transform.LocalMatrix(m_Parent->Size(), m_Parent->transform.pivot);
}

Affine Node::WorldMatrix() const { return m_Parent ? m_Parent->WorldMatrix() * LocalMatrix() : LocalMatrix(); }

std::array<Vec2, 4> Node::WorldCorners() const {
    const Rect r = LocalRect();
    const Affine m = WorldMatrix();
    return {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}), m.Apply({r.x, r.y + r.h})};
}

bool Node::ContainsWorldPoint(Vec2 world) const {
    // Testing in local space lets one plain rectangle check cover rotation and scale. Points on
    // the edges count as inside.
    const Vec2 local = WorldMatrix().Inverse().Apply(world);
    const Rect r = LocalRect();
    return local.x >= r.x && local.y >= r.y && local.x <= r.x + r.w && local.y <= r.y + r.h;
}

void Node::SetPivotKeepPlace(Vec2 pivot) {
    const Vec2 size = Size();
    // With equal anchors, width 100 and scale 2, moving the pivot from 0.5 to 1 shifts the
    // position by 100. With stretched anchors the reference point moves with the pivot too, so
    // that part is subtracted: filling a parent of 200 unscaled, the same change gives 100 - 100 =
    // 0.
    const Vec2 shift = (pivot - transform.pivot) * size;
    const Affine rs = Affine::RotateDegrees(transform.rotation) * Affine::Scale(transform.scale);
    // The pivot moves within the rectangle; moving the position by the same
    // step (rotated and scaled) keeps every corner where it was.
    transform.anchoredPosition += rs.ApplyVector(shift) - (pivot - transform.pivot) *
                                                              (transform.anchorMax - transform.anchorMin) *
                                                              ParentSize();
    transform.pivot = pivot;
}

void Node::Attach(std::unique_ptr<Component> component) {
    // Set before OnCreate so that the hook can reach its node.
    component->m_Node = this;
    m_Components.push_back(std::move(component));
    // Refers to the component, not the list slot, so it stays valid if OnCreate attaches more.
    Component& c = *m_Components.back();
    c.OnCreate();
    if (ActiveInHierarchy()) c.Enter();
}

void Node::RemoveComponent(Component& component) {
    auto it = std::find_if(m_Components.begin(), m_Components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it == m_Components.end()) return;
    component.Leave();
    if (!component.m_Destroyed) {
        // Set before the hook, so removing the component again from OnDestroy does not repeat it.
        component.m_Destroyed = true;
        component.OnDestroy();
    }
    // Freed with destroyed nodes at the end of the frame: the component may
    // be removing itself from inside one of its own hooks.
}

}  // namespace engine
