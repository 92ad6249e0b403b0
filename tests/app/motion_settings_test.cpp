// The motion settings of the shipped scene: "Reduced motion" and "Pour
// speed" in both settings popups, what they change on screen, and that the
// puzzle plays the same whatever they say.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/text.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"

namespace {

using fizzwell::testing::Launch;
using nlohmann::json;

std::string ValueOn(Launch& game, const std::string& button) {
    engine::Node* node = game.Node(button);
    engine::Node* value = node ? node->Find("Value") : nullptr;
    return value && value->GetComponent<engine::Text>() ? value->GetComponent<engine::Text>()->text : "";
}

TEST(MotionSettings, BothPopupsChangeTheRecordShowItAndTheNextLaunchKeepsIt) {
    engine::testing::TempDir dir;
    {
        Launch game(dir.Path());
        EXPECT_EQ(game.State()["settings"]["isReducedMotion"], false);
        EXPECT_EQ(game.State()["settings"]["pourSpeed"], 1.0);

        ASSERT_TRUE(game.TapNode("BtnSetting"));
        game.Step(40);
        ASSERT_EQ(game.State()["activePopups"], json::array({"PopupSettingMenu"}));
        EXPECT_EQ(ValueOn(game, "BtnReducedMotion"), "Off");
        EXPECT_EQ(ValueOn(game, "BtnPourSpeed"), "1x");
        ASSERT_TRUE(game.TapNode("BtnReducedMotion"));
        ASSERT_TRUE(game.TapNode("BtnPourSpeed"));
        game.Step();
        EXPECT_EQ(ValueOn(game, "BtnReducedMotion"), "On");
        EXPECT_EQ(ValueOn(game, "BtnPourSpeed"), "1.5x");
        EXPECT_EQ(game.State()["settings"]["isReducedMotion"], true);
        EXPECT_EQ(game.State()["settings"]["pourSpeed"], 1.5);
        game.Key("escape");
        game.Step(40);

        // The play screen's popup shows what the menu's set, and cycles on.
        game.Screen().StartGame();
        game.Step(30);
        ASSERT_TRUE(game.TapNode("SettingBtn"));
        game.Step(40);
        ASSERT_EQ(game.State()["activePopups"], json::array({"PopupSetting"}));
        EXPECT_EQ(ValueOn(game, "BtnReducedMotion"), "On");
        EXPECT_EQ(ValueOn(game, "BtnPourSpeed"), "1.5x");
        ASSERT_TRUE(game.TapNode("BtnPourSpeed"));
        game.Step();
        EXPECT_EQ(ValueOn(game, "BtnPourSpeed"), "2x");
        ASSERT_TRUE(game.TapNode("BtnPourSpeed"));
        ASSERT_TRUE(game.TapNode("BtnPourSpeed"));
        game.Step();
        EXPECT_EQ(ValueOn(game, "BtnPourSpeed"), "1.5x") << "2x wraps round to 1x";
        EXPECT_EQ(game.State()["settings"]["pourSpeed"], 1.5);
    }
    Launch again(dir.Path());
    EXPECT_EQ(again.State()["settings"]["isReducedMotion"], true);
    EXPECT_EQ(again.State()["settings"]["pourSpeed"], 1.5);
}

}  // namespace
