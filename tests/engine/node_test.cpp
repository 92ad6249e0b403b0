/*
 * Checks the scene tree: how rect transforms place nodes, how nodes are ordered, found, moved and
 * copied, and when component hooks run. The placement tests set a transform under the 1080 by 1920
 * root and compare world corners, worked out by hand or taken before a change that must not move
 * them. The component tests attach recorders that write to a shared log, so the order of the hooks
 * can be compared as a list. Tests that need frames to pass use the scene fixture; others build a
 * bare root node.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace {

using engine::Node;
using engine::Vec2;
using engine::testing::Recorder;
using engine::testing::SceneFixture;

// The tolerance absorbs float rounding from rotation and scaling, which rules out exact
// comparison.
void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// Corners are compared in the node's own order: top-left, top-right, bottom-right, bottom-left. A
// turned node keeps that order, so its first corner need not be the top-left one on screen.
void ExpectCorners(const Node& n, const std::array<Vec2, 4>& expected) {
    const auto c = n.WorldCorners();
    for (int i = 0; i < 4; ++i) ExpectNear(c[i], expected[i]);
}

Node& MakeRoot(SceneFixture& f) { return f.scene.Root(); }  // 1080 x 1920, pivot top-left

struct TransformCase {
    const char* name;
    engine::RectTransform t;
    // Where the pivot lands in the world, not the centre or a corner: with a pivot of (1, 1) it is
    // the bottom-right corner.
    Vec2 worldPosition;
    std::array<Vec2, 4> corners;
};

// sizeDelta is added to the span between the anchors. With equal anchors that span is zero and
// size is the plain size; with anchors stretched over the 1080 wide root, -100 gives a width of
// 980.
engine::RectTransform Make(Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size, float rot = 0, Vec2 scale = {1, 1}) {
    engine::RectTransform t;
    t.anchorMin = aMin;
    t.anchorMax = aMax;
    t.pivot = pivot;
    t.anchoredPosition = pos;
    t.sizeDelta = size;
    t.rotation = rot;
    t.scale = scale;
    return t;
}

TEST(RectTransform, AnchorsPivotsRotationAndScalePlaceTheCorners) {
    // Expected values follow from the root's size. For the first case the anchor is at (540, 960),
    // the offset moves the pivot to (550, 980), and half of 200 by 100 to each side gives 450..650
    // by 930..1030. In the quarter turn y points down, so the top-left offset (-100, -50) becomes
    // (50, -100), that is (590, 860).
    const TransformCase cases[] = {
        {"centred",
         Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {200, 100}),
         {550, 980},
         {{{450, 930}, {650, 930}, {650, 1030}, {450, 1030}}}},
        {"top-left anchor and pivot",
         Make({0, 0}, {0, 0}, {0, 0}, {30, 40}, {200, 100}),
         {30, 40},
         {{{30, 40}, {230, 40}, {230, 140}, {30, 140}}}},
        {"bottom-right anchor, pivot at its own bottom-right",
         Make({1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 60}),
         {1080, 1920},
         {{{1030, 1860}, {1080, 1860}, {1080, 1920}, {1030, 1920}}}},
        {"stretched with margins",
         Make({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200}),
         {540, 960},
         {{{50, 100}, {1030, 100}, {1030, 1820}, {50, 1820}}}},
        {"stretched horizontally only",
         Make({0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 150}),
         {540, 1910},
         {{{0, 1760}, {1080, 1760}, {1080, 1910}, {0, 1910}}}},
        {"rotated a quarter turn clockwise",
         Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, 90),
         {540, 960},
         {{{590, 860}, {590, 1060}, {490, 1060}, {490, 860}}}},
        {"scaled about a corner pivot",
         Make({0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 20}, 0, {2, 3}),
         {100, 100},
         {{{100, 100}, {200, 100}, {200, 160}, {100, 160}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        Node& n = MakeRoot(f).AddChild("n");
        n.transform = c.t;
        ExpectNear(n.WorldPosition(), c.worldPosition);
        ExpectCorners(n, c.corners);
    }
}

TEST(RectTransform, ChildrenComposeWithTheirParents) {
    SceneFixture f;
    Node& parent = MakeRoot(f).AddChild("panel");
    parent.transform = Make({0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400});
    Node& child = parent.AddChild("badge");
    child.transform = Make({1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    // Corner 2 is the bottom-right one. The panel covers 100..500 both ways and the badge is
    // pinned to its bottom-right corner.
    ExpectNear(child.WorldCorners()[2], {500, 500});

    // Moving the pivot to the middle would shift the panel, so the position goes to its centre
    // (300, 300) as well; the panel stays in place and only the rotation changes the picture.
    parent.transform.pivot = {.5f, .5f};
    parent.transform.anchoredPosition = {300, 300};
    parent.transform.rotation = 180;
    // Turned half way round its centre, the bottom-right badge is now top-left.
    ExpectNear(child.WorldCorners()[2], {100, 100});
    EXPECT_TRUE(child.ContainsWorldPoint({120, 120}));
    EXPECT_FALSE(child.ContainsWorldPoint({480, 480}));
}

TEST(RectTransform, SetPivotKeepPlaceLeavesEveryCornerWhereItWas) {
    const engine::RectTransform cases[] = {
        Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {200, 100}),
        Make({0, 0}, {1, 1}, {0, 0}, {5, 5}, {-100, -200}, 30, {1.5f, .5f}),
        Make({.2f, .1f}, {.8f, .3f}, {1, 0}, {-40, 70}, {20, 30}, -75, {2, 2}),
    };
    for (const auto& t : cases) {
        // The pivot is the point that the position, rotation and scale refer to, so changing it
        // alone would move the node. In the first case, pivot (0, 0) belongs at the old top-left
        // (450, 930); with the anchors still at (540, 960) the position must become (-90, -30).
        for (Vec2 pivot : {Vec2{0, 0}, Vec2{1, 1}, Vec2{.25f, .75f}}) {
            SceneFixture f;
            Node& n = MakeRoot(f).AddChild("n");
            n.transform = t;
            const auto before = n.WorldCorners();
            n.SetPivotKeepPlace(pivot);
            EXPECT_EQ(n.transform.pivot, pivot);
            ExpectCorners(n, before);
        }
    }
}

TEST(Node, SetParentCanKeepTheWorldPlacement) {
    SceneFixture f;
    Node& a = MakeRoot(f).AddChild("a");
    // The new parent is turned and scaled, so keeping the child in place means undoing both. Its
    // scale is the same on both axes; an uneven one combined with the child's different angle
    // would need a skew, which position, rotation and scale cannot express.
    a.transform = Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {-200, 300}, {300, 300}, 40, {2, 2});
    Node& b = MakeRoot(f).AddChild("b");
    b.transform = Make({0, 0}, {0, 0}, {0, 0}, {100, 100}, {80, 40}, 10);
    const auto before = b.WorldCorners();
    b.SetParent(a, true);
    EXPECT_EQ(b.Parent(), &a);
    ExpectCorners(b, before);
    // Refuses to make a node its own descendant.
    a.SetParent(b);
    EXPECT_EQ(a.Parent(), &MakeRoot(f));
}

// Lists the direct children in sibling order, without going deeper.
std::vector<std::string> Names(const Node& n) {
    std::vector<std::string> out;
    for (const auto& c : n.Children()) out.push_back(c->Name());
    return out;
}

TEST(Node, SiblingOrderMovesFirstLastAndToAnIndex) {
    Node root("root");
    root.AddChild("a");
    root.AddChild("b");
    Node& c = root.AddChild("c");
    c.SetAsFirstSibling();
    EXPECT_EQ(Names(root), (std::vector<std::string>{"c", "a", "b"}));
    // An index past the end is held to the last place. The node moved is "a", which the next call
    // fetches as child 2 and puts back in the middle.
    root.Child(1).SetSiblingIndex(99);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"c", "b", "a"}));
    root.Child(2).SetSiblingIndex(1);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"c", "a", "b"}));
    c.SetAsLastSibling();
    EXPECT_EQ(Names(root), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(c.SiblingIndex(), 2);
}

TEST(Node, FindsByPathAndByNameDeep) {
    Node root("root");
    Node& ui = root.AddChild("UI");
    Node& popup = ui.AddChild("Popup");
    Node& button = popup.AddChild("Close");
    // The button stays active itself; only its parent is off. A path and a default deep search
    // still find it, while a search limited to active nodes must look at the ancestors too.
    popup.SetActive(false);
    EXPECT_EQ(root.Find("UI/Popup/Close"), &button);
    EXPECT_EQ(root.Find("UI/Missing/Close"), nullptr);
    EXPECT_EQ(root.Find(""), nullptr);
    EXPECT_EQ(root.FindDeep("Close"), &button);
    EXPECT_EQ(root.FindDeep("Close", false), nullptr);
}

// Two popups with a close button each: the one drawn on top is found, and a
// hidden popup's button only when inactive nodes count.
TEST(Node, FindsTheTopmostOfSeveralNodesWithOneName) {
    Node root("root");
    Node& under = root.AddChild("Under");
    Node& underClose = under.AddChild("Panel").AddChild("Close");
    Node& over = root.AddChild("Over");
    Node& overClose = over.AddChild("Close");
    Node& nested = overClose.AddChild("Close");  // drawn over its parent
    EXPECT_EQ(root.FindDeepTopmost("Close"), &nested);
    nested.SetActive(false);
    EXPECT_EQ(root.FindDeepTopmost("Close", false), &overClose);
    over.SetActive(false);
    EXPECT_EQ(root.FindDeepTopmost("Close", false), &underClose);
    // Order now decides the other way round: as first sibling, the Over branch is drawn beneath
    // Under, so Under's button wins although inactive nodes count here.
    over.SetAsFirstSibling();
    EXPECT_EQ(root.FindDeepTopmost("Close"), &underClose);
    EXPECT_EQ(root.FindDeepTopmost("Missing"), nullptr);
}

TEST(Node, ActiveInHierarchyFollowsEveryAncestor) {
    Node root("root");
    Node& a = root.AddChild("a");
    Node& b = a.AddChild("b");
    a.SetActive(false);
    // Switching off the parent leaves the child's own flag alone, so the child comes back by
    // itself when the parent does.
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_FALSE(b.ActiveInHierarchy());
    a.SetActive(true);
    EXPECT_TRUE(b.ActiveInHierarchy());
}

TEST(Components, LifecycleHooksRunInOrderThroughActivationAndDestruction) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    SceneFixture f;
    Node& parent = f.scene.Root().AddChild("parent");
    parent.AddComponent<Recorder>(&log, "P");
    Node& child = parent.AddChild("child");
    Recorder& c = child.AddComponent<Recorder>(&log, "C");
    EXPECT_EQ(log, (std::vector<std::string>{"create P", "enable P", "create C", "enable C"}));

    log.clear();
    // Switching off runs children first and switching on runs parents first. As the child is
    // switched off while its parent is, "enable C" has to wait for the child's own activation.
    parent.SetActive(false);
    child.SetActive(false);  // already inactive in the hierarchy: no hook
    parent.SetActive(true);
    child.SetActive(true);
    c.SetEnabled(false);
    c.SetEnabled(true);
    EXPECT_EQ(log,
              (std::vector<std::string>{"disable C", "disable P", "enable P", "enable C", "disable C", "enable C"}));

    log.clear();
    parent.Destroy();
    // The hooks run inside Destroy, the child's completely before the parent's, while the node
    // itself stays in the tree until the frame ends.
    EXPECT_EQ(log, (std::vector<std::string>{"disable C", "destroy C", "disable P", "destroy P"}));
    EXPECT_EQ(f.scene.Root().ChildCount(), 1u);  // freed at the end of the frame
    f.Step();
    EXPECT_EQ(f.scene.Root().ChildCount(), 0u);
}

TEST(Components, AreFoundByTypeOnANodeAndBelowIt) {
    std::vector<std::string> log;
    Node root("root");
    Node& hidden = root.AddChild("hidden");
    hidden.AddComponent<Recorder>(&log, "hidden");
    hidden.SetActive(false);
    Node& shown = root.AddChild("shown").AddChild("deeper");
    shown.AddComponent<Recorder>(&log, "shown");

    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    ASSERT_NE(root.GetComponentInChildren<Recorder>(), nullptr);
    // The search skips inactive branches unless told otherwise. With them included, "hidden" comes
    // first in tree order and so becomes the answer.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>()->Tag(), "shown");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true)->Tag(), "hidden");
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The node searched from is inactive itself, so even its own component does not count.
    EXPECT_EQ(hidden.GetComponentInChildren<Recorder>(), nullptr);
}

TEST(Node, InstantiateCopiesTheSubtreeAndRunsHooksOnTheCopy) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    SceneFixture f;
    Node& original = f.scene.Root().AddChild("template");
    original.transform.anchoredPosition = {5, 6};
    original.AddComponent<Recorder>(&log, "T");
    Node& inner = original.AddChild("inner");
    inner.SetActive(false);
    inner.AddComponent<Recorder>(&log, "I");
    // Forgets the hooks of the originals, so what follows comes from the copies alone; they write
    // to the same log, as the copied recorders point to it.
    log.clear();

    Node& holder = f.scene.Root().AddChild("holder");
    Node& copy = original.Instantiate(holder);
    EXPECT_EQ(copy.Parent(), &holder);
    EXPECT_EQ(copy.Name(), "template");
    EXPECT_EQ(copy.transform.anchoredPosition, (Vec2{5, 6}));
    ASSERT_NE(copy.Find("inner"), nullptr);
    EXPECT_FALSE(copy.Find("inner")->ActiveSelf());
    // The whole copied subtree is created before anything in it is enabled. The inner copy is
    // inactive like its original, so it gets no enable.
    EXPECT_EQ(log, (std::vector<std::string>{"create T", "create I", "enable T"}));

    // Changing the copy's component must not show in the original's.
    copy.GetComponent<Recorder>()->Tag() = "changed";
    EXPECT_EQ(original.GetComponent<Recorder>()->Tag(), "T");
}

}  // namespace

namespace {

class SelfRemover : public engine::ComponentOf<SelfRemover> {
public:
    int updates = 0;
    // Removal is the last thing done here: nothing of this object may be used once it has asked to
    // be removed. It also happens in the middle of the scene's update, which has to cope with the
    // component list shrinking.
    void Update(double) override {
        ++updates;
        GetNode().RemoveComponent(*this);
    }
};

TEST(Components, AComponentMayRemoveItselfAndANodeMayBeCopiedIntoItself) {
    SceneFixture f;
    Node& n = f.scene.Root().AddChild("n");
    n.AddComponent<SelfRemover>();
    f.Step(3);
    EXPECT_EQ(n.GetComponent<SelfRemover>(), nullptr);
    EXPECT_TRUE(n.Components().empty());

    Node& child = n.AddChild("child");
    // The target lies inside the subtree being copied. The copy must hold the tree as it was
    // before the call, with a childless "child"; following the growing tree would never end.
    n.Instantiate(child);
    ASSERT_NE(n.Find("child/n/child"), nullptr);
    EXPECT_EQ(n.Find("child/n/child")->ChildCount(), 0u);
}

class PauseListener : public engine::ComponentOf<PauseListener> {
public:
    // Has to be set before the first broadcast, since the hooks use it without a check.
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool paused) override {
        log->push_back(GetNode().Name() + (paused ? " paused" : " resumed"));
    }
    void OnApplicationQuit() override { log->push_back(GetNode().Name() + " quit"); }
};

TEST(Scene, PauseAndQuitReachActiveComponentsInTreeOrder) {
    std::vector<std::string> log;
    SceneFixture f;
    Node& a = f.scene.Root().AddChild("a");
    a.AddComponent<PauseListener>().log = &log;
    Node& b = a.AddChild("b");
    b.AddComponent<PauseListener>().log = &log;
    Node& hidden = f.scene.Root().AddChild("hidden");
    hidden.AddComponent<PauseListener>().log = &log;
    hidden.SetActive(false);
    f.scene.BroadcastPause(true);
    f.scene.BroadcastPause(false);
    f.scene.BroadcastQuit();
    // Each broadcast goes through the whole tree, parent before child, before the next one starts;
    // the inactive node hears none of them.
    EXPECT_EQ(log, (std::vector<std::string>{"a paused", "b paused", "a resumed", "b resumed", "a quit", "b quit"}));
}

}  // namespace
