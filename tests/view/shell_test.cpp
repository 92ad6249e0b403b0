/*
 * Tests the popups and the screens around them. Popups are made inactive under one layer; Show and
 * Hide act at once when there is no panel to scale, and otherwise finish over the following
 * frames, with onPopupHide called when the hide is complete. The second half covers the play
 * screen, which asks its hooks for game mode and lives, and the order of siblings that decides
 * what is drawn on top. Static caches and the Pool outlive a scene, so the fixtures clear them
 * between tests.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "game/core/events/base_behaviour.h"
#include "tests/engine/scene_fixture.h"
#include "view/shell/base_popup.h"
#include "view/shell/group_popup.h"

namespace {

// Overrides nothing, so tests on it see the base popup's own behaviour.
class PlainPopup : public engine::ComponentOf<PlainPopup, view::BasePopup> {};
class BlurPopup : public engine::ComponentOf<BlurPopup, view::BasePopup> {
public:
    bool IsHaveEffectBlur() const override { return true; }
};

class PopupTest : public ::testing::Test, public engine::testing::SceneFixture {
protected:
    void TearDown() override { game::core::BaseBehaviour::ClearSharedCaches(); }

    // Makes a popup that starts hidden and writes its name to the hidden list each time a hide
    // completes. With a panel the popup scales it in and out; without one, panel is left unset.
    // The callback holds the name by copy, because it runs long after this call has returned.
    template <class T>
    T& MakePopup(const std::string& name, bool withPanel) {
        engine::Node& node = layer.AddChild(name);
        if (withPanel) panelOf[name] = &node.AddChild("Panel");
        T& popup = node.AddComponent<T>();
        if (withPanel) popup.panel = panelOf[name];
        popup.onPopupHide.push_back([this, name] { hidden.push_back(name); });
        node.SetActive(false);
        return popup;
    }

    // The scene belongs to a base class, which is constructed before this initialiser runs.
    engine::Node& layer = scene.Root().AddChild("Popups");
    std::map<std::string, engine::Node*> panelOf;
    std::vector<std::string> hidden;
};

TEST_F(PopupTest, WithoutAPanelShowAndHideAreImmediate) {
    auto& popup = MakePopup<PlainPopup>("Plain", false);
    popup.Show();
    EXPECT_TRUE(popup.IsShown());
    EXPECT_TRUE(popup.isHaveShowFirstTime);
    popup.Hide();
    // No Step has run since Show, so both calls must have finished before returning.
    EXPECT_FALSE(popup.IsShown());
    EXPECT_EQ(hidden, std::vector<std::string>{"Plain"});
}

TEST_F(PopupTest, AScalingPopupClosesOnlyWhenItsPanelHasShrunk) {
    auto& other = MakePopup<PlainPopup>("Other", false);
    auto& popup = MakePopup<PlainPopup>("Scaling", true);
    other.Show();
    popup.Show();
    EXPECT_EQ(layer.Child(layer.ChildCount() - 1).Name(), "Scaling") << "drawn over the others";
    EXPECT_FLOAT_EQ(panelOf["Scaling"]->transform.scale.x, 0);
    Step(31);
    EXPECT_NEAR(panelOf["Scaling"]->transform.scale.x, 1, 1e-4);

    popup.Hide();
    Step(20);
    EXPECT_TRUE(popup.IsShown()) << "still animating";
    EXPECT_TRUE(hidden.empty());
    // 20 + 12 = 32 frames, one more than the 31 the panel was given to open.
    Step(12);
    EXPECT_FALSE(popup.IsShown());
    EXPECT_EQ(hidden, std::vector<std::string>{"Scaling"});

    // Showing again during a hide cancels the hide.
    popup.Show();
    popup.Hide();
    Step(10);
    popup.Show();
    // 40 frames outlast the 32 a hide takes. A hide left running would have closed the popup and
    // added a second name; the one in the list comes from the first hide.
    Step(40);
    EXPECT_TRUE(popup.IsShown());
    EXPECT_EQ(hidden.size(), 1u);
}

TEST_F(PopupTest, TheCloseButtonHidesAndTheBlurFadesIn) {
    engine::Node& node = layer.AddChild("Blurred");
    auto& button = node.AddChild("Close").AddComponent<engine::Button>();
    auto& blur = node.AddChild("Blur").AddComponent<engine::Image>();
    blur.color = {1, 1, 1, 1};
    auto& popup = node.AddComponent<BlurPopup>();
    // The close button must be set before the component is created.
    popup.buttonClose = &button;
    // The component already exists when buttonClose is set, so OnCreate is run here with the
    // button in place. Without that link the click below would have nothing to close.
    popup.OnCreate();
    popup.isAnimScale = false;
    popup.Show();
    // The blur image began as opaque white. Show turns it to transparent black, and the fade then
    // raises only its alpha, to 0.95.
    EXPECT_FLOAT_EQ(blur.color.a, 0);
    EXPECT_FLOAT_EQ(blur.color.r, 0);
    Step(31);
    EXPECT_NEAR(blur.color.a, 0.95f, 1e-4);
    button.Click();
    EXPECT_FALSE(popup.IsShown());
}

TEST_F(PopupTest, TheLayerListsEveryPopupInactiveOnesIncluded) {
    auto& group = layer.AddComponent<view::GroupPopup>();
    MakePopup<PlainPopup>("A", false);
    auto& blur = MakePopup<BlurPopup>("B", false);
    // The group was added before either popup existed and both are inactive, so the list can
    // neither be fixed at creation nor skip hidden nodes.
    EXPECT_EQ(group.ListPopup().size(), 2u);
    EXPECT_EQ(group.Popup<BlurPopup>(), &blur);
}

}  // namespace

#include "game/core/config/game.h"
#include "game/core/events/event_controller.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "view/shell/game_play_ui_group.h"
#include "view/shell/ui_group.h"

namespace {

class ShellTest : public ::testing::Test, public engine::testing::SceneFixture {
protected:
    // Pool::Get hands out shared objects, so move counts or switches set by an earlier test would
    // otherwise show up here.
    void SetUp() override { game::core::Pool::Clear(); }
    void TearDown() override {
        game::core::Pool::Clear();
        game::core::BaseBehaviour::ClearSharedCaches();
    }
    engine::Node& Root() { return scene.Root(); }
};

TEST_F(ShellTest, MovesLeftShowTwoDigitsAndTheUndoBadgeShowsAtZero) {
    EXPECT_EQ(view::GamePlayUIGroup::MovesText(12), "12");
    EXPECT_EQ(view::GamePlayUIGroup::MovesText(7), "07");
    EXPECT_EQ(view::GamePlayUIGroup::MovesText(0), "00");

    engine::Node& screen = Root().AddChild("Screen");
    auto& ui = screen.AddComponent<view::GamePlayUIGroup>();
    ui.buttonUndoTextCount = &screen.AddChild("Count").AddComponent<engine::Text>();
    ui.showAdUndo = &screen.AddChild("AdBadge");
    ui.SetNumberUndo(0);
    EXPECT_TRUE(ui.showAdUndo->ActiveSelf());
    ui.SetNumberUndo(3);
    EXPECT_FALSE(ui.showAdUndo->ActiveSelf());
    EXPECT_EQ(ui.buttonUndoTextCount->text, "3");

    ui.txtMove = &screen.AddChild("Moves").AddComponent<engine::Text>();
    ui.hooks.mode = [] { return game::core::ModeGame::Move; };
    auto& game = game::core::Pool::Get<game::core::Tarn::Game>();
    game.levelMove = 20;
    game.countMove = 13;
    ui.UpdateTextMove();
    // 20 moves allowed less 13 made leaves 7, padded to two digits.
    EXPECT_EQ(ui.txtMove->text, "07");
}

// The lives rule itself lives with the lives stock; the screen asks it.
TEST_F(ShellTest, StartingALevelAsksTheLivesRuleAndOpensTheMoreLivesPopupWhenOut) {
    engine::Node& screen = Root().AddChild("Screen");
    auto& ui = screen.AddComponent<view::GamePlayUIGroup>();
    int morePopups = 0, taken = 0;
    bool out = false;
    ui.hooks.showMoreLivesPopup = [&morePopups] { ++morePopups; };
    // The flag is captured by reference, so changing it below changes the answer without setting
    // the hook again.
    ui.hooks.isOutOfLives = [&out] { return out; };
    ui.hooks.takeLifeForLevel = [&taken] { ++taken; };
    ui.StartGame();
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(morePopups, 0);

    out = true;
    ui.StartGame();
    // Still 1: a start that is refused must not cost a life.
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(morePopups, 1);
}

TEST_F(ShellTest, TheTopBarMovesOverThePopupsAndBack) {
    engine::Node& shell = Root().AddChild("Shell");
    engine::Node& screen = shell.AddChild("Screen");
    engine::Node& top = shell.AddChild("TopBar");
    engine::Node& popups = shell.AddChild("Popups");
    shell.AddChild("Effects");
    auto& ui = shell.AddComponent<view::UIGroup>();
    ui.gamePlayUIGroupOld = &screen.AddComponent<view::GamePlayUIGroup>();
    ui.topBar = &top;
    ui.popupLayer = &popups;
    ui.SetTopBarSibling(true);
    // Indexes are read after the move. The order Screen, TopBar, Popups, Effects becomes Screen,
    // Popups, TopBar, Effects: taking the bar out shifts Popups from 2 to 1, and the bar lands at
    // 2.
    EXPECT_EQ(top.SiblingIndex(), popups.SiblingIndex() + 1);
    ui.SetTopBarSibling(false);
    EXPECT_EQ(top.SiblingIndex(), screen.SiblingIndex() + 1);
    // Back at its first index, so the round trip has restored the order.
    EXPECT_EQ(popups.SiblingIndex(), 2);
}

}  // namespace
