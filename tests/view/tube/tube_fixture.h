/*
 * Sets up what a tube test needs and tears it down again. The constructor empties the shared pool,
 * puts the skin resources in it, and fills the palettes, timings and field that Make then uses for
 * each new tube. Tests change the rule switches through the pool and move animations on by
 * stepping the scene.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "game/core/config/animation_data.h"
#include "game/core/config/game.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "tests/engine/scene_fixture.h"
#include "view/skins/color_data.h"
#include "view/skins/game_resources.h"
#include "view/tube/tube.h"
#include "view/skins/tube_image.h"
#include "view/tube/tube_builder.h"

namespace view::testing {

// A play field of tubes in a stepped scene, with one skin whose inside is a
// plain 92 x 440 box (so geometry is easy to check) and short timings.
class TubeFixture : public ::testing::Test {
protected:
    static constexpr float kBottom = 212.5f;

    TubeFixture() {
        // The pool outlives a single test, so it is emptied here and in the destructor to keep one
        // test's switches from reaching the next.
        game::core::Pool::Clear();
        auto resources = std::make_shared<GameResources>();
        TubeSkin skin;
        skin.name = "box";
        skin.tube = "glass.svg";
        skin.tubeMask = "mask.svg";
        skin.tubeGlow = "glow.svg";
        skin.innerShape = {{-46, -217.5f}, {46, -217.5f}, {46, 222}, {-46, 222}};
        skin.liquidBottomY = kBottom;
        skin.variabilityY = 14;
        skin.lipPoint = {60, -231.5f};
        resources->listTube = {skin};
        resources->listTubeShop = {skin};
        resources->listTubeComplete = {"seal.svg"};
        game::core::Pool::Set(resources);
        for (int i = 0; i < 6; ++i) {
            // Each id gets its own colour in both palettes, and no colour is in both, so a drawn
            // colour tells which id and palette were used.
            palette.colors.push_back({0.1f * static_cast<float>(i), 0.5f, 1, 1});
            palette.colorsNightV1.push_back({1, 0.1f * static_cast<float>(i), 0.5f, 1});
        }
        timings.timeTubeMoveUp = 0.2f;
        timings.timeTubeMoveToDesPos = 0.5f;
        timings.timeLiquidOut = 1;
        timings.timeTubeReturn = 0.5f;
        field = &f.scene.Root().AddChild("Field");
        field->transform.sizeDelta = {1080, 1920};
    }
    ~TubeFixture() override { game::core::Pool::Clear(); }

    game::core::Tarn::Game& Switches() { return game::core::Pool::Get<game::core::Tarn::Game>(); }

    Tube& Make(const std::vector<int>& colorsTopFirst, int capacity = 4, engine::Vec2 at = {}) {
        // Counts the tubes made so far, so a test's first tube has id 0 and its second id 1.
        const int id = static_cast<int>(tubes.size());
        Tube& tube = CreateTube(*field, "Tube" + std::to_string(id));
        tube.SetTubeSkin(0);
        tube.Init(capacity, LiquidHeightForCapacity(capacity), palette, colorsTopFirst, nullptr, nullptr, timings, id);
        tube.SetAnchorPos(at);
        tubes.push_back(&tube);
        return tube;
    }

    void Frames(int n) { f.Step(n); }
    // Steps whole frames covering `seconds` of game time.
    void Seconds(double seconds) { f.Step(static_cast<int>(std::lround(seconds * 60))); }

    // The world height of a layer's level.
    static float LevelWorldY(const Tube& tube, int slot) {
        // The level point lies in the liquid parent's space, so that node's matrix takes it to the
        // world. A smaller result is higher on screen.
        return tube.liquidParent->WorldMatrix().Apply(tube.Layer(slot)->LevelPoint()).y;
    }

    engine::testing::SceneFixture f;
    engine::Node* field = nullptr;
    ColorData palette;
    game::core::AnimationData timings;
    // Pointers only: the tubes live on nodes under the field, which the scene holds.
    std::vector<Tube*> tubes;
};

}  // namespace view::testing
