// The popups of the shipped scene: each close button closes its popup when
// tapped, and Escape backs out of the popup in front.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"
#include "view/shell/base_popup.h"
#include "view/shell/group_popup.h"

namespace {

using fizzwell::testing::Launch;

std::vector<view::BasePopup*> Popups() {
    view::GroupPopup* layer = game::core::Pool::Get<view::UIGroup>().groupPopup();
    return layer ? layer->ListPopup() : std::vector<view::BasePopup*>{};
}

TEST(PopupCloseButtons, EveryShownCloseButtonClosesItsPopupWhenTapped) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    std::set<std::string> closed;
    for (view::BasePopup* popup : Popups()) {
        if (!popup->buttonClose) continue;
        const std::string name = popup->GetNode().Name();
        popup->Show();
        // Some show their close button late.
        for (int i = 0; i < 300 && !game.CanTap(popup->buttonClose->GetNode()); ++i) game.Step();
        if (!game.CanTap(popup->buttonClose->GetNode())) {
            popup->Hide();
            game.StepSeconds(1);
            continue;
        }
        ASSERT_TRUE(popup->IsShown()) << name;
        ASSERT_TRUE(game.TapNode(popup->buttonClose->GetNode())) << name;
        game.StepSeconds(1);
        EXPECT_FALSE(popup->IsShown()) << name << " stays open after its close button was tapped";
        closed.insert(name);
        for (view::BasePopup* other : Popups())
            if (other->IsShown()) other->Hide();
        game.StepSeconds(1);
    }
    for (const char* mustClose : {"PopupSetting", "PopupSettingMenu", "PopupPause"})
        EXPECT_TRUE(closed.contains(mustClose)) << mustClose << " was not checked";
}

TEST(PopupCloseButtons, ThePlayScreensSettingsOpenFromItsButtonAndCloseAgain) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    game.Screen().StartGame();
    game.Step(30);
    ASSERT_TRUE(game.TapNode("SettingBtn"));
    game.Step(40);
    ASSERT_EQ(game.State()["activePopups"], nlohmann::json::array({"PopupSetting"}));
    // Escape backs out of it as the close button does.
    game.Key("escape");
    game.Step(40);
    EXPECT_EQ(game.State()["activePopups"], nlohmann::json::array());
    EXPECT_EQ(game.Controller().stateGame, game::core::StateGame::Playing);
    // And a second Escape, with nothing open, pauses.
    game.Key("escape");
    game.Step(40);
    EXPECT_EQ(game.State()["activePopups"], nlohmann::json::array({"PopupPause"}));
}

}  // namespace
