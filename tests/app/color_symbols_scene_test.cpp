// The colour symbols in the shipped scene: the option in both settings
// popups, the default the desktop gives a record without a choice, and
// the symbols the play field draws on its layers, its streams and the
// water ball.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/render/scene_renderer.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"
#include "view/skins/game_resources.h"
#include "view/skins/tube_image.h"
#include "view/tube/color_symbol.h"
#include "view/tube/liquid_layer.h"

namespace {

using fizzwell::testing::Launch;

// The desktop's answer for the launches of one test.
class HighContrast {
public:
    // Has to be built before the Launch it is meant for. The last argument lets a new value
    // replace one already set, so a second object can change the answer while the first still
    // lives.
    explicit HighContrast(const char* value) { setenv("FIZZWELL_HIGH_CONTRAST", value, 1); }
    // Removes the variable, so nothing carries over to the next test or loop turn. With two
    // objects alive, the second removal finds nothing and does no harm.
    ~HighContrast() { unsetenv("FIZZWELL_HIGH_CONTRAST"); }
};

// A colorId of -1 means no symbol has been recorded yet.
struct DrawnSymbol {
    int colorId = -1;
    int outlineVertices = 0, fillVertices = 0;
};

// Every symbol the renderer reaches, by the node it marks (the layer, the
// stream or the ball), with the triangles it gives for the matrix it is
// drawn with: the dark outline's and the light fill's.
std::map<const engine::Node*, DrawnSymbol> DrawnSymbols(Launch& game) {
    std::map<const engine::Node*, DrawnSymbol> found;
    // The canvas is fixed at 1080 by 1920, so the result does not depend on the size of the
    // launch's window.
    engine::VisitDrawn(game.Scene().Root(), engine::CanvasFit::Compute(1080, 1920), [&](const engine::DrawnGraphic& d) {
        const auto* symbol = dynamic_cast<const view::ColorSymbol*>(d.graphic);
        if (!symbol) return;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
        symbol->Build(d.matrix, vertices, indices);
        // A symbol that builds no triangles counts as not drawn. This lets the tests take an empty
        // map as proof that the option is off.
        if (indices.empty()) return;
        // The symbol sits on a child node, so its parent is the thing it marks. Two symbols under
        // one parent would share an entry, adding up their vertices and keeping the later colour.
        DrawnSymbol& out = found[symbol->GetNode().Parent()];
        out.colorId = symbol->colorId;
        for (const engine::Vertex& v : vertices) {
            // Each comparison adds 1 or 0; a vertex of some other colour counts for neither part.
            out.outlineVertices += v.color == view::ColorSymbol::kOutline;
            out.fillVertices += v.color == view::ColorSymbol::kFill;
        }
    });
    return found;
}

// The shown layers of the play field's tubes.
std::vector<const view::LiquidLayer*> ShownLayers(Launch& game) {
    // The pointers belong to the tubes, so the list is meant to be used at once and not kept
    // across a change of level.
    std::vector<const view::LiquidLayer*> layers;
    for (const view::Tube* tube : game.Controller().ListTubeActive())
        for (int slot = 0; slot < tube->LayerCount(); ++slot)
            if (const view::LiquidLayer* layer = tube->Layer(slot); layer && layer->IsShown()) layers.push_back(layer);
    return layers;
}

void ExpectLayersMarked(Launch& game, const std::vector<const view::LiquidLayer*>& layers) {
    const auto drawn = DrawnSymbols(game);
    // Without this an empty list would pass, since the loop below would check nothing.
    ASSERT_FALSE(layers.empty());
    for (const view::LiquidLayer* layer : layers) {
        SCOPED_TRACE(layer->GetNode().Name() + " of colour " + std::to_string(layer->colorId));
        // The layer's own node is the key, because DrawnSymbols files each symbol under its
        // parent.
        const auto it = drawn.find(&layer->GetNode());
        ASSERT_NE(it, drawn.end()) << "no symbol drawn on the layer";
        EXPECT_EQ(it->second.colorId, layer->colorId);
        // Three vertices are the least that can form a triangle, so both the outline and the fill
        // have to be there.
        EXPECT_GE(it->second.outlineVertices, 3);
        EXPECT_GE(it->second.fillVertices, 3);
    }
}

void ExpectEveryLayerMarked(Launch& game) { ExpectLayersMarked(game, ShownLayers(game)); }

void OpenPlaySettings(Launch& game) {
    ASSERT_TRUE(game.TapNode("SettingBtn"));
    game.Step(40);
    ASSERT_TRUE(game.PopupShows("PopupSetting"));
}

void ClosePopup(Launch& game) {
    ASSERT_TRUE(game.TapNode("ButtonClose"));
    game.Step(40);
}

TEST(ColorSymbols, ThePlaySettingsButtonTurnsThemOnAndOffOnTheFieldAtOnce) {
    HighContrast desktop("0");
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [](game::core::Tarn::Game& s) { s.isWaterBall = false; });
    game.Screen().StartGame();
    game.Step(30);
    EXPECT_TRUE(DrawnSymbols(game).empty()) << "off for a new player on an ordinary desktop";
    // chosen has three states: null until the player decides, then true or false. The desktop's
    // answer is reported apart from it.
    EXPECT_EQ(game.State()["colorSymbols"],
              (nlohmann::json{{"on", false}, {"chosen", nullptr}, {"desktopDefault", false}}));

    OpenPlaySettings(game);
    ASSERT_TRUE(game.TapNode("BtnColorSymbols"));
    game.Step(1);
    EXPECT_EQ(game.State()["colorSymbols"]["on"], true);
    EXPECT_EQ(game.State()["colorSymbols"]["chosen"], true);
    ClosePopup(game);
    ExpectEveryLayerMarked(game);

    // The switch beside it turns them off again.
    OpenPlaySettings(game);
    ASSERT_TRUE(game.TapNode("ToggleColorSymbols"));
    game.Step(1);
    EXPECT_TRUE(DrawnSymbols(game).empty());
    // Turning the symbols off is a choice too, so this is false and does not go back to null.
    EXPECT_EQ(game.State()["colorSymbols"]["chosen"], false);
}

TEST(ColorSymbols, TheMenuSettingsTurnThemOnAndTheChoiceOutlastsTheLaunch) {
    HighContrast desktop("0");
    engine::testing::TempDir dir;
    {
        // The inner block ends this launch before the next one opens the same directory, so the
        // choice can only arrive through what was saved there.
        Launch game(dir.Path());
        ASSERT_TRUE(game.TapNode("BtnSetting"));
        game.Step(40);
        ASSERT_TRUE(game.PopupShows("PopupSettingMenu"));
        // The pointer is taken before the tap and read again after it, which shows that the switch
        // on screen follows the button beside it.
        auto* toggle = game.Node("ToggleColorSymbols")->GetComponent<engine::Toggle>();
        EXPECT_FALSE(toggle->IsOn());
        ASSERT_TRUE(game.TapNode("BtnColorSymbols"));
        game.Step(1);
        EXPECT_TRUE(toggle->IsOn()) << "the button and the switch show one state";
        EXPECT_TRUE(game.Record().IsColorSymbols());
    }
    // Back with a desktop that would say otherwise: the player's choice holds.
    HighContrast other("1");
    Launch game(dir.Path(), [](game::core::Tarn::Game& s) { s.isWaterBall = false; });
    // Compared as an optional, so a record without a choice would fail here even if the desktop's
    // default had the symbols on.
    EXPECT_EQ(game.Record().isColorSymbols, std::optional<bool>(true));
    game.Screen().StartGame();
    game.Step(30);
    ExpectEveryLayerMarked(game);
}

TEST(ColorSymbols, ARecordWithoutAChoiceFollowsTheDesktopsHighContrast) {
    struct Case {
        const char* desktop;
        bool on;
    };
    // The text "on" stands beside "1" to show that the variable need not be a number to turn the
    // symbols on.
    for (const Case c : {Case{"1", true}, Case{"0", false}, Case{"on", true}}) {
        SCOPED_TRACE(std::string("FIZZWELL_HIGH_CONTRAST=") + c.desktop);
        HighContrast desktop(c.desktop);
        engine::testing::TempDir dir;
        Launch game(dir.Path(), [](game::core::Tarn::Game& s) { s.isWaterBall = false; });
        game.Screen().StartGame();
        game.Step(30);
        EXPECT_EQ(game.State()["colorSymbols"]["on"], c.on);
        EXPECT_EQ(game.State()["colorSymbols"]["chosen"], nullptr) << "a default is not a choice";
        if (c.on)
            ExpectEveryLayerMarked(game);
        else
            EXPECT_TRUE(DrawnSymbols(game).empty());
    }
}

TEST(ColorSymbols, EveryTubeSkinsLayersWearThem) {
    HighContrast desktop("1");
    std::set<std::string> worn;
    // The loop has no end condition because the number of skins is known only once a launch has
    // loaded them. The check inside ends it, so N skins take N + 1 launches, the last of which
    // plays nothing.
    for (int skin = 0;; ++skin) {
        SCOPED_TRACE("tube skin " + std::to_string(skin));
        engine::testing::TempDir dir;
        Launch game(dir.Path(), [](game::core::Tarn::Game& s) { s.isWaterBall = false; });
        if (skin >= static_cast<int>(game::core::Pool::Get<view::GameResources>().listTube.size())) break;
        // Set before the level starts, so that its tubes are made with this skin.
        game.Record().currentTubeType = skin;
        game.Screen().StartGame();
        game.Step(30);
        worn.insert(game.Controller().ListTubeActive()[0]->tubeImage->Skin().name);
        ExpectEveryLayerMarked(game);
    }
    // Guards the loop itself: if the record's skin were ignored, every turn would pass on the same
    // tube and the set would hold a single name.
    EXPECT_GE(worn.size(), 8u) << "the skins were not worn";
}

// The first level: [blue, red, red, red], [], [red, blue, blue, blue], top
// first. The first tube's blue goes to the empty second one.
TEST(ColorSymbols, ThePourStreamWearsThePouredColoursSymbolAndTiltedLayersKeepTheirs) {
    HighContrast desktop("1");
    // Each pour style shows its own stream: the pouring tube's from its
    // lip, or the receiving tube's from its mouth.
    struct Style {
        bool split, multi;
    };
    for (const Style style : {Style{false, false}, Style{false, true}, Style{true, true}}) {
        SCOPED_TRACE(testing::Message() << "split " << style.split << ", multi " << style.multi);
        engine::testing::TempDir dir;
        Launch game(dir.Path(), [style](game::core::Tarn::Game& s) {
            s.isWaterBall = false;
            s.isSplitItRight = style.split;
            s.isMultiTube = style.multi;
        });
        game.Screen().StartGame();
        game.Step(30);
        const view::Tube& from = *game.Controller().ListTubeActive()[0];
        // Read before the pour, while the layer is still on top of the tube; later the top may be
        // another colour.
        const int poured = from.TopLiquidColorId();
        // The first key picks up tube 1 and the second, after the lift has had 20 frames, pours it
        // into tube 2.
        game.Key("1");
        game.Step(20);
        game.Key("2");
        bool streamSeen = false;
        // The pour is checked frame by frame because a stream shows only for part of it. The
        // search stops after the first frame with a stream, and 240 frames without one fail the
        // test.
        for (int frame = 0; frame < 240 && !streamSeen; ++frame) {
            game.Step();
            for (const auto& [owner, symbol] : DrawnSymbols(game)) {
                if (owner->Name() != "Stream" && owner->Name() != "StreamFade") continue;
                streamSeen = true;
                EXPECT_EQ(symbol.colorId, poured);
                // Mid-pour, with the tube tilted, its layers still wear theirs.
                EXPECT_NE(from.GetNode().transform.rotation, 0);
                std::vector<const view::LiquidLayer*> tilted;
                for (int slot = 0; slot < from.LayerCount(); ++slot)
                    if (from.Layer(slot)->IsShown()) tilted.push_back(from.Layer(slot));
                ExpectLayersMarked(game, tilted);
            }
        }
        EXPECT_TRUE(streamSeen) << "no stream wore a symbol during the pour";
    }
}

TEST(ColorSymbols, TheWaterBallWearsItsColoursSymbolOnlyWhileOn) {
    for (const char* desktop : {"1", "0"}) {
        SCOPED_TRACE(std::string("high contrast ") + desktop);
        HighContrast contrast(desktop);
        engine::testing::TempDir dir;
        Launch game(dir.Path(), [](game::core::Tarn::Game& s) { s.isWaterBall = true; });
        game.Screen().StartGame();
        game.Step(30);
        // Read before the key lifts the top liquid out of the tube as a ball.
        const int lifted = game.Controller().ListTubeActive()[0]->TopLiquidColorId();
        game.Key("1");
        game.Step(20);
        // Stays empty when no ball wears a symbol, which is the expected result with the desktop's
        // answer "0".
        std::optional<DrawnSymbol> ball;
        for (const auto& [owner, symbol] : DrawnSymbols(game))
            if (owner->Name().starts_with("WaterBall")) ball = symbol;
        // Made into a string so that the text is compared and not the two pointers.
        if (std::string(desktop) == "1") {
            ASSERT_TRUE(ball) << "the lifted ball wears no symbol";
            EXPECT_EQ(ball->colorId, lifted);
        } else {
            EXPECT_FALSE(ball);
        }
    }
}

}  // namespace
