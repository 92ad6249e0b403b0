/*
 * Exercises the lookups a behaviour remembers: a component on its own object, one below it, one
 * anywhere in the scene, and one made on demand. Own-object and child lookups are cached per
 * behaviour, while the scene-wide one is shared until ClearSharedCaches. Because "nothing found"
 * is remembered as well, it matters in these tests whether a component is added before or after
 * the first question. A remembered object that has been destroyed reads as null. The controller
 * accessors at the end are the opposite case and resolve anew on each call.
 */
#include "game/core/events/base_behaviour.h"

#include <gtest/gtest.h>

#include <memory>

#include "bus_test_support.h"
#include "game/core/events/base_controller.h"
#include "game/core/events/locators.h"

namespace {

using fizzwell::testing::BusFixture;
using game::core::BaseBehaviour;
using game::core::BaseController;

class Screen : public engine::ComponentOf<Screen, BaseBehaviour> {};
// A second class of behaviour, so that a cache shared by all behaviours can be told from one kept
// per calling class.
class OtherScreen : public engine::ComponentOf<OtherScreen, BaseBehaviour> {};
class Label : public engine::ComponentOf<Label> {};
// Looked up through IGroup and not by its own class, which shows that a search by interface works.
class Group : public engine::ComponentOf<Group>, public game::core::IGroup {
public:
    void LocateGroup() override {}
};

class BaseBehaviourTest : public BusFixture {
protected:
    // Must stay above screen: members are initialised in the order they are declared, and screen
    // is added to this node.
    engine::Node& screenNode = Root().AddChild("Screen");
    Screen& screen = screenNode.AddComponent<Screen>();
};

TEST_F(BaseBehaviourTest, SingleGetRemembersWhatItFoundAndWhatItDidNot) {
    EXPECT_EQ(screen.SingleGet<Label>(), nullptr);
    screenNode.AddComponent<Label>();
    EXPECT_EQ(screen.SingleGet<Label>(), nullptr);  // absent stays absent

    // A fresh behaviour on the same object looks again.
    Screen& again = screenNode.AddComponent<Screen>();
    Label* label = again.SingleGet<Label>();
    ASSERT_NE(label, nullptr);
    screenNode.AddComponent<Label>();
    EXPECT_EQ(again.SingleGet<Label>(), label);
}

TEST_F(BaseBehaviourTest, SingleGetChildLooksOncePerClassAndFindsInterfaces) {
    engine::Node& hidden = screenNode.AddChild("Hidden");
    hidden.SetActive(false);
    Group& group = hidden.AddChild("Deep").AddComponent<Group>();
    EXPECT_EQ(screen.SingleGetChild<game::core::IGroup>(true), &group);
    // Cached per class: the flag of a later call does not start a new search.
    EXPECT_EQ(screen.SingleGetChild<game::core::IGroup>(false), &group);
    // A new behaviour has nothing cached, so here false does start a search, and the group below
    // the inactive node is passed over.
    EXPECT_EQ(screenNode.AddComponent<Screen>().SingleGetChild<game::core::IGroup>(false), nullptr);
}

TEST_F(BaseBehaviourTest, AFoundObjectThatIsDestroyedReadsAsAbsent) {
    engine::Node& child = screenNode.AddChild("Child");
    Label& label = child.AddComponent<Label>();
    ASSERT_EQ(screen.SingleGetChild<Label>(), &label);
    child.Destroy();
    // Asked twice on purpose: here the child is destroyed but not yet freed, and after the step
    // its memory is gone, where a plain cached pointer would dangle.
    EXPECT_EQ(screen.SingleGetChild<Label>(), nullptr);
    Step();  // frees it
    EXPECT_EQ(screen.SingleGetChild<Label>(), nullptr);

    Label& own = screenNode.AddComponent<Label>();
    Screen& other = screenNode.AddComponent<Screen>();
    ASSERT_EQ(other.SingleGet<Label>(), &own);
    // Only the component goes this time; its node lives on, so checking the node alone would not
    // be enough.
    screenNode.RemoveComponent(own);
    Step();
    EXPECT_EQ(other.SingleGet<Label>(), nullptr);
}

TEST_F(BaseBehaviourTest, SingleFindIsSharedByEveryBehaviourAndKeepsAnAbsentAnswer) {
    OtherScreen& other = Root().AddChild("Other").AddComponent<OtherScreen>();
    EXPECT_EQ(screen.SingleFind<Label>(), nullptr);
    engine::Node& far = Root().AddChild("A").AddChild("B");
    Label& label = far.AddComponent<Label>();
    EXPECT_EQ(other.SingleFind<Label>(), nullptr);  // asked before it existed

    // Drops the stored "nothing", so the next question searches the scene again and finds the
    // label two levels down.
    BaseBehaviour::ClearSharedCaches();
    EXPECT_EQ(other.SingleFind<Label>(), &label);
    far.Destroy();
    EXPECT_EQ(screen.SingleFind<Label>(), nullptr);
}

// The label on the inactive node and the disabled one come first in the hierarchy, so a search
// that ignored either state would be likely to return the wrong one.
TEST_F(BaseBehaviourTest, SingleFindSkipsInactiveObjects) {
    engine::Node& off = Root().AddChild("Off");
    off.AddComponent<Label>();
    off.SetActive(false);
    Label& disabled = Root().AddChild("Disabled").AddComponent<Label>();
    disabled.SetEnabled(false);
    Label& on = Root().AddChild("On").AddComponent<Label>();
    EXPECT_EQ(screen.SingleFind<Label>(), &on);
}

TEST_F(BaseBehaviourTest, SingleCreateIfNotExistCreatesOncePerName) {
    int made = 0;
    auto make = [this, &made]() -> Label* {
        ++made;
        return &screenNode.AddChild("Made").AddComponent<Label>();
    };
    // The maker counts its calls in made: this entry makes it 1, "popup" 2, this entry again after
    // SingleClear 3, and "none" 4, although that last maker returns null.
    Label* byClass = screen.SingleCreateIfNotExist<Label>(make);
    EXPECT_EQ(screen.SingleCreateIfNotExist<Label>(make, ""), byClass);
    Label* named = screen.SingleCreateIfNotExist<Label>("popup", make);
    EXPECT_NE(named, byClass);
    EXPECT_EQ(screen.SingleCreateIfNotExist<Label>(make, "popup"), named);
    EXPECT_EQ(made, 2);

    // Forgetting the class entry leaves the named one alone.
    screen.SingleClear<Label>();
    EXPECT_NE(screen.SingleCreateIfNotExist<Label>(make), byClass);
    EXPECT_EQ(screen.SingleCreateIfNotExist<Label>("popup", make), named);
    EXPECT_EQ(made, 3);

    // Nothing made is remembered too.
    EXPECT_EQ(screen.SingleCreateIfNotExist<Label>(
                  [&made]() -> Label* {
                      ++made;
                      return nullptr;
                  },
                  "none"),
              nullptr);
    // This maker would return a real label, but the null stored under "none" wins and it is not
    // called.
    EXPECT_EQ(screen.SingleCreateIfNotExist<Label>(make, "none"), nullptr);
    EXPECT_EQ(made, 4);
}

// The key includes the namespace, so classes with the same short name in different namespaces do
// not share an entry.
TEST_F(BaseBehaviourTest, TheClassNameKeyIsTheFullName) {
    EXPECT_EQ(BaseBehaviour::ClassName<BaseBehaviour>(), "game::core::BaseBehaviour");
}

TEST_F(BaseBehaviourTest, ACopiedBehaviourStartsWithEmptyCaches) {
    screenNode.AddComponent<Label>();
    // The cache has to be filled before the copy is made; had it been copied along, the copy would
    // answer with the original's label.
    ASSERT_NE(screen.SingleGet<Label>(), nullptr);
    engine::Node& copy = screenNode.Instantiate(Root());
    Screen* copied = copy.GetComponent<Screen>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->SingleGet<Label>(), copy.GetComponent<Label>());
}

// Stand-ins for the shared records, resolved the way the real ones are.
struct Switches {
    // Tells the records apart: only the replacement put into the pool below has it set.
    bool isPourAllWater = false;
};
class Services : public engine::ComponentOf<Services> {};

class Controller : public engine::ComponentOf<Controller, BaseController> {};

TEST_F(BaseBehaviourTest, ControllerAccessorsResolveThroughTheRegistriesOnEveryCall) {
    Controller& controller = Root().AddChild("Controller").AddComponent<Controller>();
    // Unlike SingleGet, this null is not remembered: the same call succeeds once the object is
    // registered.
    EXPECT_EQ(controller.Services<Services>(), nullptr);
    Services& services = Root().AddChild("Services").AddComponent<Services>();
    game::core::Controllers::Add(&services);
    EXPECT_EQ(controller.Services<Services>(), &services);

    // The pool was cleared by the fixture and nothing has set a Switches, so the record comes into
    // being on this request.
    Switches& first = controller.Game<Switches>();
    auto replaced = std::make_shared<Switches>();
    replaced->isPourAllWater = true;
    game::core::Pool::Set(replaced);
    EXPECT_NE(&controller.Game<Switches>(), &first);
    // Config finds the replacement too, so it and Game resolve the type to the same pooled record.
    EXPECT_TRUE(controller.Config<Switches>().isPourAllWater);
}

}  // namespace
