/*
 * Runs the play field alone, with dealt levels, keys for switching between them, and no game
 * controller. BuildPlayFieldDemo fills the Pool, builds the field and attaches DemoPlay, whose
 * Deal lays out a level and points each tube's onClick at Tap. The first tap lifts a tube and the
 * second pours or puts it back, with TapBall doing the same for the ball mode; both end a pour in
 * CheckWin. The tubes themselves hold the position, so CheckWin and State read it from them. The
 * Pool entries must be set before the first Deal, which looks them up.
 */
#include "app/game/play_field_demo.h"

#include <filesystem>

#include "engine/app/high_contrast.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/config/game_config_loader.h"
#include "game/core/record/date_time.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "puzzle/level_generator.h"
#include "puzzle/tube_liquids.h"
#include "view/effects/confetti.h"
#include "view/layout/tube_layout.h"
#include "view/playfield/game_play_group.h"
#include "view/playfield/play_field_builder.h"
#include "view/skins/color_data.h"
#include "view/skins/game_resources.h"
#include "view/tube/tube.h"

namespace fizzwell {

namespace {

using game::core::Pool;
using game::core::ThemeType;

// NextTheme steps through this order and wraps from the last entry to the first. DemoPlay::theme
// is an index into it, while State reports the enum value found there.
const ThemeType kThemes[] = {ThemeType::NightV1, ThemeType::Day, ThemeType::NightV2, ThemeType::Baby,
                             ThemeType::Ocean,   ThemeType::Sea, ThemeType::Space,   ThemeType::Forest};

// Lifts and pours like the single-pour mode of the game, without its rules
// for moves, undo or winning.
class DemoPlay : public engine::ComponentOf<DemoPlay> {
public:
    view::GamePlayGroup* field = nullptr;
    view::ColorData colors;
    int theme = 0;
    bool waterBall = false;

    // The same count and seed are passed on to the generator as given, and `nearlyComplete`
    // replaces its level with a fixed one. The capacity of 4 appears in the generator call, the
    // fixed level and Tube::Init, and has to change in all of them together.
    void Deal(int colorCount, int seed, bool nearlyComplete = false) {
        auto& game = Pool::Get<game::core::Tarn::Game>();
        puzzle::LevelData level = puzzle::LevelGenerator::SimpleGenerateValidLevel(seed, colorCount, 4);
        if (nearlyComplete) {
            // Three layers of colour 0 in the first tube, the fourth on top of
            // the second: one pour completes the first tube.
            level = puzzle::LevelData{4, {{{0, 0, 0}}, {{0, 1, 1, 1}}, {{2, 2, 2, 2}}}};
        }
        // The tubes are about to be filled anew, so a tube lifted in the previous level must not
        // become the source of the next pour.
        m_Lifted = nullptr;
        const int count = level.numberTube;
        const auto rows = view::GetLineUpTube(count, game.isCanShow3Row);
        const auto shown = level.ShownTubes();
        const auto& anim = Pool::Get<game::core::GameConfig>().AnimDataFor(game);
        for (std::size_t i = 0; i < field->tubes.size(); ++i) {
            view::Tube& tube = *field->tubes[i];
            // The field's tubes are reused between deals: with 5 tubes in the level, indices 0 to
            // 4 are shown and the others switched off, which also keeps them out of CheckWin,
            // Shuffle and State.
            const bool used = static_cast<int>(i) < count;
            tube.GetNode().SetActive(used);
            if (!used) continue;
            tube.SetTubeSkin(Pool::Get<game::core::PlayerSecret>().currentTubeType);
            tube.Init(4, view::LiquidHeightForCapacity(4), colors, shown[i].liquids, field->waterOut, field->waterIn(),
                      anim, static_cast<int>(i));
            tube.SetAnchorPos(
                view::GamePlayGroup::ToAnchored(view::GetPosByLineCount(rows, static_cast<int>(i), count, false)));
            tube.onClick = [this](view::Tube& tapped) { Tap(tapped); };
        }
        field->UpdateTubeScale();
    }

    bool TapIndex(int index) {
        if (index < 0 || index >= static_cast<int>(field->tubes.size())) return false;
        view::Tube& tube = *field->tubes[static_cast<std::size_t>(index)];
        // Tubes the current level leaves unused are still in the list, so a valid index alone is
        // not enough.
        if (!tube.GetNode().ActiveInHierarchy()) return false;
        Tap(tube);
        return true;
    }

    void Tap(view::Tube& tube) {
        if (waterBall) {
            TapBall(tube);
            return;
        }
        if (!m_Lifted) {
            // An empty tube has nothing to pour, and one still locked on its way back cannot be
            // lifted again yet.
            if (tube.liquidCount() == 0 || tube.IsLockTubeWhenReturn()) return;
            m_Lifted = &tube;
            tube.AnimChooseTube([] {});
            return;
        }
        view::Tube& from = *m_Lifted;
        // Cleared before the animation starts, so the next tap chooses a new source and does not
        // wait for this pour to end.
        m_Lifted = nullptr;
        // Tapping the lifted tube again, or one that refuses its top colour, puts it back without
        // a pour.
        if (&from == &tube || !tube.IsCanTakeLiquid(from.TopLiquidColorId())) {
            from.ReturnTube(false, [] {});
            return;
        }
        const bool isLeft = tube.GetAnchorPos(view::Tube::DEFAULT_PIVOT).x < 0;
        from.LiquidOut(isLeft, tube, [this] { CheckWin(); });
    }

    void TapBall(view::Tube& tube) {
        if (!m_Lifted) {
            if (tube.liquidCount() == 0) return;
            // The ball is cloned before m_Lifted is set, so when no ball is available nothing
            // counts as lifted and the next tap starts over.
            m_Ball = field->CloneNewBall();
            if (!m_Ball) return;
            m_Lifted = &tube;
            m_BallColor = tube.TopLiquidColorId();
            tube.AnimChooseTubeWaterBall(m_Ball->GetComponent<engine::Image>(), [] {});
            return;
        }
        view::Tube& from = *m_Lifted;
        m_Lifted = nullptr;
        const bool back = &from == &tube || !tube.IsCanTakeLiquid(m_BallColor);
        view::Tube& target = back ? from : tube;
        engine::Node* ball = m_Ball;
        // The source keeps its top layer until the callback runs, and loses it only if the ball
        // went to another tube; on a return the layer stays. `from` refers to the tube itself, so
        // it is unaffected by m_Lifted being cleared or set again meanwhile.
        target.LiquidInWaterBall2(
            ball->GetComponent<engine::Image>(), m_BallColor,
            [this, &from, back] {
                if (!back) from.RemoveTopLiquid();
                CheckWin();
            },
            back);
    }

    void Shuffle() {
        // Only the first shown tube that is neither complete nor of one colour is shuffled; the
        // return ends the search.
        for (view::Tube* tube : field->tubes)
            if (tube->GetNode().ActiveSelf() && !tube->IsComplete() && !tube->OneColor()) {
                tube->ShuffleRandomColor(1.5f);
                return;
            }
    }

    void NextTheme() {
        theme = (theme + 1) % static_cast<int>(std::size(kThemes));
        field->SetTheme(kThemes[theme]);
    }

    void CheckWin() {
        puzzle::LevelData position;
        int capacity = 4;
        for (view::Tube* tube : field->tubes) {
            if (!tube->GetNode().ActiveSelf()) continue;
            position.tubes.push_back({tube->GetTubeData().colors});
            capacity = tube->MaxLiquidPerTube();
        }
        // Counts just the shown tubes gathered above, so the number matches the list handed to
        // IsLevelWon.
        position.numberTube = static_cast<int>(position.tubes.size());
        if (puzzle::IsLevelWon(position, capacity) && field->confetti) field->confetti->StartEffect();
    }

    nlohmann::json State() const {
        nlohmann::json tubes = nlohmann::json::array();
        for (view::Tube* tube : field->tubes) {
            if (!tube->GetNode().ActiveSelf()) continue;
            tubes.push_back(tube->GetTubeData().colors);
        }
        return {{"tubes", tubes}, {"theme", static_cast<int>(kThemes[theme])}, {"waterBall", waterBall}};
    }

private:
    view::Tube* m_Lifted = nullptr;
    engine::Node* m_Ball = nullptr;
    int m_BallColor = 0;
};

}  // namespace

void BuildPlayFieldDemo(engine::Scene& scene, const engine::EngineServices& services, const std::string& assetsDir,
                        const SceneHooks& hooks) {
    const std::string configDir = (std::filesystem::path(assetsDir) / "config").string();
    auto config = std::make_shared<game::core::GameConfig>(game::core::LoadGameConfig(assetsDir));
    Pool::Set(config);
    Pool::Set(std::make_shared<view::GameResources>(view::LoadGameResources(configDir, config->gameResources)));
    auto& game = Pool::Get<game::core::Tarn::Game>();
    game.isHaveSealCompletedTube = true;
    game.isCanShow3Row = true;
    game.isWaterBall = false;
    if (services.clock) game::core::DateTime::UseClock(services.clock);
    // No settings here: the colour symbols show when the desktop asks for
    // high contrast (or FIZZWELL_HIGH_CONTRAST=1).
    game::core::PlayerSecret::SetColorSymbolsDefault(engine::DesktopAsksHighContrast());

    view::GamePlayGroup& field = view::BuildPlayField(scene.Root());
    // The key listener and both hooks below capture this component by reference, so it has to
    // outlive them.
    auto& demo = field.GetNode().AddComponent<DemoPlay>();
    demo.field = &field;
    demo.colors = view::LoadColorData((std::filesystem::path(configDir) / config->colorData).string());
    field.SetTheme(kThemes[0]);
    // The same deal as key 2, which therefore brings back the opening level.
    demo.Deal(7, 41);

    if (services.input) {
        services.input->AddKeyListener([&demo](const std::string& key) {
            if (key == "1")
                demo.Deal(3, 7);
            else if (key == "2")
                demo.Deal(7, 41);
            else if (key == "3")
                demo.Deal(12, 303);
            else if (key == "t")
                demo.NextTheme();
            else if (key == "b")
                demo.waterBall = !demo.waterBall;
            else if (key == "s")
                demo.Shuffle();
            else if (key == "c")
                demo.Deal(0, 0, true);
        });
    }
    if (hooks.setTubeTapper) hooks.setTubeTapper([&demo](int index) { return demo.TapIndex(index); });
    if (hooks.addStateSection) hooks.addStateSection("playField", [&demo] { return demo.State(); });
    engine::log::Info("play-field demo ready");
}

}  // namespace fizzwell
