/*
 * Checks how the skin manifest is parsed, which tube skin the game switches select and how a theme
 * dresses the background images. Most tests splice small JSON lists into a manifest whose themes
 * come from a file in a temporary directory; the last one loads the shipped config instead.
 * GetTubeSkin is handed its switches directly, while the background component takes resources and
 * switches from the Pool, so these must be set there before SetTheme is called.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "game/core/config/game.h"
#include "game/core/registry/pool.h"
#include "puzzle/io/config_error.h"
#include "tests/engine/scene_fixture.h"
#include "tests/engine/temp_dir.h"
#include "view/playfield/background_canvas_ui.h"
#include "view/skins/color_data.h"
#include "view/skins/game_resources.h"

namespace {

using game::core::ThemeType;

// One valid skin entry. The corners of innerShape run clockwise with y growing downwards, as the
// parser demands, and the name also goes into the tube path.
std::string Skin(const std::string& name) {
    return R"({"name":")" + name + R"(","tube":"art/tubes/)" + name +
           R"(.svg","tubeMask":"m.svg","innerShape":[[-40,-200],[40,-200],[40,200],[-40,200]],"liquidBottomY":190})";
}

class SkinsTest : public ::testing::Test {
protected:
    // The stream is a temporary, so themes.json is flushed and closed at the end of the statement,
    // before a test calls Load. The themes differ in the sprites they leave out: Day has no top,
    // NightV1 no tile, and Plain none at all.
    void SetUp() override {
        game::core::Pool::Clear();
        std::ofstream(dir / "themes.json") << R"({"listTheme":[
            {"name":"Day","themeType":10,"backgroundSimple":"day.svg","backgroundTile":"tile.svg","backgroundColor":"#FFFFFFFF","blurColor":"#11223344"},
            {"name":"NightV1","themeType":11,"backgroundSimple":"night.svg","backgroundTop":"top.svg","backgroundColor":"#FFFFFFFF","blurColor":"#00000080"},
            {"name":"Plain","themeType":107,"backgroundColor":"#FFFFFFFF"}]})";
    }
    void TearDown() override { game::core::Pool::Clear(); }

    // The skins text is pasted between other members of the object, so it must be bare "key":value
    // pairs with no comma at either end. The directory passed last is where themes.json is looked
    // up.
    view::GameResources Load(const std::string& skins) {
        const std::string text =
            R"({"listBallSprite":[["a.svg"],["b.svg"]],)" + skins +
            R"(,"listTubeComplete":["s0.svg","s1.svg"],"vornDefaultBG":"vertical.svg","themeData":"themes.json"})";
        return view::ParseGameResources(text, "resources.json", dir.Path().string());
    }
    // No name occurs twice across the lists, so the name of the returned skin tells both the list
    // and the entry that were chosen.
    std::string AllLists() {
        return R"("listTube":[)" + Skin("a") + "," + Skin("b") + "," + Skin("c") + R"(],"listTubeShop":[)" +
               Skin("shop") + R"(],"newDefaultTube":[)" + Skin("n0") + "," + Skin("n1") + "," + Skin("n2") +
               R"(],"newDefaultTubeV2":[)" + Skin("v0") + "," + Skin("v1") + R"(],"listTubeV3":[)" + Skin("x0") + "]";
    }

    engine::testing::TempDir dir;
};

TEST_F(SkinsTest, TheSwitchesChooseTheSkinList) {
    const view::GameResources resources = Load(AllLists());
    game::core::Tarn::Game game;
    struct Case {
        int tubeSkinVer;
        bool v2, newDefault;
        int newTubeIndex, index;
        const char* expected;
    };
    const Case cases[] = {
        {0, false, false, 0, 1, "b"},  {0, false, false, 0, 9, "c"},  // clamped
        {1, false, false, 0, 0, "n0"}, {1, false, true, 2, 0, "n2"},  // index 0 takes newTubeIndex
        {1, false, true, 2, 1, "n1"},  {2, true, false, 0, 0, "v1"},  // the second entry moves first
        {2, true, false, 0, 1, "v0"},  {3, false, false, 0, 4, "x0"},
    };
    // All four switches are written for each case, so nothing carries over. Index 9 in a list of
    // three is clamped to 2, giving c. With newTubeIndex 2, index 0 gives n2 but index 1 still
    // gives n1. In the V2 list v0, v1 is read as v1, v0, so index 0 gives v1. Index 4 in the
    // single-entry V3 list gives x0.
    for (const auto& c : cases) {
        game.tubeSkinVer = c.tubeSkinVer;
        game.isNewDefaultTubeV2 = c.v2;
        game.isNewDefaultTube = c.newDefault;
        game.newTubeIndex = c.newTubeIndex;
        EXPECT_EQ(resources.GetTubeSkin(c.index, game).name, c.expected) << c.tubeSkinVer << "/" << c.index;
    }
    // Clamping works at the low end too: -3 becomes 0.
    EXPECT_EQ(resources.GetTubeSkinShop(-3).name, "shop");
}

TEST_F(SkinsTest, BadManifestsNameTheField) {
    const std::pair<std::string, std::string> cases[] = {
        {R"("listTube":[])", "listTube: must list at least one skin"},
        {R"("listTube":[{"tube":"t.svg","tubeMask":"m.svg","innerShape":[[0,0],[10,10],[20,0],[10,-5]],"liquidBottomY":1}])",
         "listTube[0].innerShape: must be convex and clockwise"},
    };
    // The outline in the second case is convex but runs the other way round from the one in Skin,
    // so its winding alone is enough to have it refused. The message must also carry the index of
    // the entry.
    for (const auto& [skins, message] : cases) {
        try {
            Load(skins);
            ADD_FAILURE() << skins;
        } catch (const puzzle::io::ConfigError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

TEST_F(SkinsTest, BackgroundsFollowTheThemeAndHideWhatTheyLack) {
    auto resources = std::make_shared<view::GameResources>(Load(AllLists()));
    game::core::Pool::Set(resources);
    // Declared after the resources, so the scene and its background component are destroyed before
    // them.
    engine::testing::SceneFixture f;
    engine::Node& root = f.scene.Root();
    auto& background = root.AddComponent<view::BackgroundCanvasUI>();
    background.backgroundSimple = &root.AddChild("Simple").AddComponent<engine::Image>();
    background.backgroundTile = &root.AddChild("Tile").AddComponent<engine::Image>();
    background.blurImage = &root.AddChild("Blur").AddComponent<engine::Image>();
    background.backgroundTop = &root.AddChild("Top").AddComponent<engine::Image>();

    background.SetTheme(ThemeType::Day);
    EXPECT_EQ(background.backgroundSimple->sprite, "day.svg");
    EXPECT_TRUE(background.backgroundTile->GetNode().ActiveSelf());
    EXPECT_FALSE(background.backgroundTop->GetNode().ActiveSelf()) << "no sprite and white";
    EXPECT_FLOAT_EQ(background.backgroundSimple->GetNode().transform.sizeDelta.x, 1440);

    background.SetTheme(ThemeType::Grey);
    // Both images were active under Day, so SetTheme has to switch them off and not merely leave
    // them unset.
    EXPECT_FALSE(background.backgroundSimple->GetNode().ActiveSelf());
    EXPECT_FALSE(background.backgroundTile->GetNode().ActiveSelf());

    game::core::Pool::Get<game::core::Tarn::Game>().isVornDefaultBG = true;
    // NightV1 has its own night.svg, a top image and a blur alpha of 0x80, about 0.5. The switch
    // overrides all three: the vertical picture is used, the top is hidden and the blur is fully
    // clear. The width also drops from 1440 to 1080.
    background.SetTheme(ThemeType::NightV1);
    EXPECT_EQ(background.backgroundSimple->sprite, "vertical.svg");
    EXPECT_FALSE(background.backgroundTop->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(background.blurImage->color.a, 0);
    EXPECT_FLOAT_EQ(background.backgroundSimple->GetNode().transform.sizeDelta.x, 1080);
}

}  // namespace

namespace {

// A manifest or palette that the parsers refuse throws here and fails the test. Sizes are mostly
// lower bounds, so art can be added freely, but each tube in listTube needs its entry in
// listTubeComplete.
TEST(ShippedArt, LoadsThroughTheGamesOwnLoaders) {
    const std::string config = std::string(FIZZWELL_ASSETS_DIR) + "/config";
    const view::GameResources resources = view::LoadGameResources(config, "game_resources.json");
    EXPECT_GE(resources.listTube.size(), 4u);
    // Moving the second entry to the front takes at least two.
    EXPECT_GE(resources.newDefaultTubeV2.size(), 2u);
    EXPECT_EQ(resources.listTubeComplete.size(), resources.listTube.size());
    // A theme added to the game is covered only once it is listed here.
    for (ThemeType theme : {ThemeType::Day, ThemeType::NightV1, ThemeType::NightV2, ThemeType::Baby, ThemeType::Ocean,
                            ThemeType::Sea, ThemeType::Space, ThemeType::Forest})
        EXPECT_NE(resources.themeData.GetThemeParamByType(theme), nullptr) << static_cast<int>(theme);
    const view::ColorData colors = view::LoadColorData(config + "/color_data.json");
    EXPECT_GE(colors.colors.size(), 14u);
    EXPECT_GE(colors.colorsNightV1.size(), 14u);
}

}  // namespace
