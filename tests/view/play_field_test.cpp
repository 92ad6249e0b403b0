/*
 * Builds the whole play field from the shipped config and checks its parts together: tube slots,
 * water surfaces, tutorial hand, cameras, level slide and theme. The field reads its switches and
 * skins from the global Pool, so a test changes a switch there, calls the field or steps the
 * scene, and then looks at the nodes. Motion shows only after Step, while the effects of a plain
 * call are checked at once.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "tests/engine/scene_fixture.h"
#include "view/playfield/background_canvas_ui.h"
#include "view/playfield/game_play_group.h"
#include "view/playfield/play_field_builder.h"
#include "view/skins/game_resources.h"
#include "view/tube/tube.h"

namespace {

using game::core::Pool;

class PlayFieldTest : public ::testing::Test, public engine::testing::SceneFixture {
protected:
    // Clearing first drops what an earlier test left in the Pool. The resources go in before the
    // field is built, so that lookups during or after the build find the shipped skins. The scene
    // owns the field; the pointer kept here does not.
    PlayFieldTest() {
        Pool::Clear();
        Pool::Set(std::make_shared<view::GameResources>(
            view::LoadGameResources(std::string(FIZZWELL_ASSETS_DIR) + "/config", "game_resources.json")));
        field = &view::BuildPlayField(scene.Root());
    }
    // Runs before the fixture base is destroyed, so the Pool is emptied while the scene still
    // exists.
    ~PlayFieldTest() override { Pool::Clear(); }

    game::core::Tarn::Game& Switches() { return Pool::Get<game::core::Tarn::Game>(); }

    view::GamePlayGroup* field = nullptr;
};

TEST_F(PlayFieldTest, HoldsEverySlotAndRegistersItself) {
    EXPECT_EQ(field->tubes.size(), static_cast<std::size_t>(view::kPlayFieldTubeSlots));
    field->LocateGroup();
    EXPECT_EQ(&Pool::Get<view::GamePlayGroup>(), field);
    ASSERT_NE(field->waterIn(), nullptr);
    Switches().isWaterBall = false;
    // waterIn() follows the switch as soon as it changes; the nodes are checked after
    // UpdateABTestWaterBall has applied it to them.
    EXPECT_EQ(field->waterIn(), field->oldDynamicWaterIn);
    field->UpdateABTestWaterBall();
    EXPECT_FALSE(field->newWaterIn->ActiveSelf());
    EXPECT_TRUE(field->oldWaterOut->ActiveSelf());
}

TEST_F(PlayFieldTest, TheTutorialHandMovesForStepsOneAndTwoOnly) {
    field->ShowTut(2);
    EXPECT_TRUE(field->tuthandRect->ActiveSelf());
    EXPECT_EQ(field->tutTxt->text, "Click to Pour Water");
    EXPECT_FLOAT_EQ(field->tuthandRect->transform.anchoredPosition.x, 225);
    EXPECT_FLOAT_EQ(field->tuthandRect->transform.anchoredPosition.y, 465);  // y down on screen
    Step(45);                                                                // the hand has moved up towards y = -365
    EXPECT_NEAR(field->tuthandRect->transform.anchoredPosition.y, 365, 1);
    // The hand swings between 465 and 365, 45 frames each way, so 90 frames bring it back to where
    // it started.
    Step(45);
    EXPECT_NEAR(field->tuthandRect->transform.anchoredPosition.y, 465, 1) << "and back";

    field->ShowTut(3);
    EXPECT_FALSE(field->tuthandRect->ActiveSelf());
    EXPECT_EQ(field->tutTxt->text, "Only SAME COLOR water \ncan be poured on top of each other");
    field->HideTut();
    EXPECT_FALSE(field->tutTxt->GetNode().ActiveSelf());
}

TEST_F(PlayFieldTest, ThePreviewCameraDrawsTheFieldUntilItIsHidden) {
    field->SetCameraGamePlay(true);
    EXPECT_FLOAT_EQ(field->gameplayCanvas->zoom, field->levelPreviewCamera.zoom);
    field->SetCameraGamePlay(false);
    EXPECT_FLOAT_EQ(field->gameplayCanvas->zoom, field->mainCamera.zoom);
}

TEST_F(PlayFieldTest, TheNextLevelSlidesInAndReplacesTheTubes) {
    engine::Node* before = field->curLevelTube;
    const view::Tube* firstBefore = field->tubes.front();
    bool done = false;
    field->DoCreateLevelSlide([&done] { done = true; });
    ASSERT_NE(field->nextLevelTube, nullptr);
    EXPECT_NE(field->tubes.front(), firstBefore) << "the tubes are the copy's at once";
    // The full slot count also shows that the old tubes were dropped from the list and not kept
    // beside the copy's.
    EXPECT_EQ(field->tubes.size(), static_cast<std::size_t>(view::kPlayFieldTubeSlots));
    // Left: the copy waits 2000 units to the right.
    EXPECT_FLOAT_EQ(field->nextLevelTube->transform.anchoredPosition.x, 2000);
    Step(40);
    EXPECT_NEAR(before->transform.anchoredPosition.x, -2000, 1) << "the old one leaves first";
    Step(40);
    EXPECT_TRUE(done);
    // Only the address of the old group is compared from here on, so the check does not need that
    // node to exist after the slide.
    EXPECT_NE(field->curLevelTube, before);
    EXPECT_FLOAT_EQ(field->curLevelTube->transform.anchoredPosition.x, 0);
}

TEST_F(PlayFieldTest, AThemeIsStoredAndDressesTheBackground) {
    field->SetTheme(game::core::ThemeType::Ocean);
    EXPECT_EQ(Pool::Get<game::core::PlayerSecret>().currentThemeType, game::core::ThemeType::Ocean);
    EXPECT_NE(field->background->backgroundSimple->sprite.find("ocean"), std::string::npos);
}

}  // namespace

#include "view/water/dynamic_water_2d.h"

namespace {

TEST_F(PlayFieldTest, TubesFollowThePlayFieldsSurfaces) {
    view::Tube& tube = *field->tubes.front();
    ASSERT_TRUE(tube.waterIdle && tube.waterIn && tube.waterOut);
    EXPECT_FLOAT_EQ(tube.waterIdle(0.5f), 0);
    field->waterIdle->Splash();
    Step(3);
    EXPECT_NE(tube.waterIdle(0.5f), 0) << "the rest surface ripples after a splash";
    // The switch changes after the tubes were wired, so waterIn has to reach the surface now in
    // use and not one fixed when the field was built.
    Switches().isWaterBall = false;
    field->oldDynamicWaterIn->Splash();
    Step(3);
    EXPECT_NE(tube.waterIn(0.5f), 0) << "the filling surface of the running tap mode";
}

}  // namespace
