// The play screen's rectangles as drawn: at every tube count and window
// shape the tubes stay inside the canvas, apart from each other and clear of
// the button bars and of what the top row draws under its buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/render/draw_context.h"
#include "engine/render/graphic.h"
#include "engine/render/resources.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/text.h"
#include "game/core/config/game_config_loader.h"
#include "game/core/data/security_player_prefs.h"
#include "game/core/data/security_settings.h"
#include "game/core/record/data_controller.h"
#include "meta/end_level/effect_coin_claim.h"
#include "meta/end_level/group_invalid_move.h"
#include "meta/leaderboard/player_lb.h"
#include "services/config/services_config.h"
#include "tests/app/game_launch.h"
#include "tests/engine/fake_backend.h"
#include "tests/engine/temp_dir.h"
#include "tests/services/online/loopback_server.h"
#include "view/shell/group_popup.h"
#include "view/shell/ui_group.h"
#include "view/tube/liquid_layer.h"

namespace {

using fizzwell::testing::Launch;

bool Below(const engine::Node* node, const engine::Node& ancestor) {
    for (; node; node = node->Parent())
        if (node == &ancestor) return true;
    return false;
}

// The pixels everything drawn under `node` covers.
std::optional<engine::Rect> DrawnBounds(engine::Node& root, engine::Node& node, const engine::CanvasFit& fit) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    engine::VisitDrawn(root, fit, [&](const engine::DrawnGraphic& d) {
        if (!Below(&d.graphic->GetNode(), node) || d.graphic->color.a <= 0) return;
        const engine::Rect r = d.graphic->GetNode().LocalRect();
        if (r.w <= 0 || r.h <= 0) return;
        float gx0 = 1e9f, gy0 = 1e9f, gx1 = -1e9f, gy1 = -1e9f;
        const auto grow = [&](engine::Vec2 q) {
            gx0 = std::min(gx0, q.x), gy0 = std::min(gy0, q.y), gx1 = std::max(gx1, q.x), gy1 = std::max(gy1, q.y);
        };
        for (const engine::Vec2 p :
             {engine::Vec2{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}})
            grow(d.matrix.Apply(p));
        // The liquids draw only their filled part, inside the glass, whatever
        // their rectangles say; so do masked graphics.
        if (!d.mask.empty() || d.graphic->GetNode().GetComponent<view::LiquidLayer>()) return;
        if (d.clipRect) {
            const engine::Rect c = *d.clipRect;
            gx0 = std::max(gx0, c.x), gy0 = std::max(gy0, c.y), gx1 = std::min(gx1, c.x + c.w),
            gy1 = std::min(gy1, c.y + c.h);
        }
        if (gx1 <= gx0 || gy1 <= gy0) return;
        x0 = std::min(x0, gx0), y0 = std::min(y0, gy0), x1 = std::max(x1, gx1), y1 = std::max(y1, gy1);
    });
    if (x1 < x0) return std::nullopt;
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Show(const engine::Rect& r) {
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" +
           std::to_string(int(r.h)) + ")";
}

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {
    {"9:21", 900, 2100}, {"9:19.5", 900, 1950}, {"9:16", 900, 1600}, {"2:3", 1000, 1500}, {"3:4", 1200, 1600}};
// The booster buttons (Skill01, Skill02) show from the third level on, as at
// level 41 here.
constexpr const char* kBarButtons[] = {"UndoBtn",    "AdsOneTubeBtn", "HintBtn", "ReplayBtn", "BtnPause",
                                       "SettingBtn", "Skill01",       "Skill02", "HintUI"};

// Ads on, the banner filled at once: it takes the bottom of the screen and
// the bottom bar rises above it.
void BannerAds(services::ServicesConfig& config) {
    config.IsNoAds = false;
    config.houseAds.initDelaySeconds = 0;
    config.houseAds.loadDelaySeconds = 0;
    config.houseAds.fillRate = 1;
}

struct Rows {
    const char* name;
    bool threeRows, banner;
    bool vorn = false;  // the other play screen variant
    // The window the game runs in: the banner's pixels take more of the
    // canvas in a smaller one (the default window is 540x960).
    engine::Vec2 window = {1080, 1920};
    // The top row's counter (the clock or the move count) and, with the live
    // bar, the lives and coin bars under the top buttons.
    game::core::ModeGame mode = game::core::ModeGame::Time;
    bool liveBar = false;
    // The hint row over the bottom bar, in the mode that switch shows.
    bool game::core::Tarn::Game::*hintRow = nullptr;
};
// What the play screen draws at its top besides the buttons: the title, the
// mode's counter and the live bar's two bars.
constexpr const char* kTopRow[] = {"LevelTxt", "CountModeTime", "UiModeMove", "LiveBar", "CoinBar"};

class TubeRows : public ::testing::TestWithParam<Rows> {};

TEST_P(TubeRows, LeaveTheButtonBarsFreeAtEveryTubeCountAndWindowShape) {
    const Rows rows = GetParam();
    for (int count = 1; count <= 15; ++count) {
        engine::testing::TempDir dir;
        Launch game(
            dir.Path(),
            [&rows](game::core::Tarn::Game& s) {
                s.isCanShow3Row = rows.threeRows;
                s.isVornMainUI = rows.vorn;
                s.modeGame = rows.mode;
                s.isHaveLive = rows.liveBar;
                if (rows.hintRow) s.*rows.hintRow = true;
            },
            nullptr, rows.banner ? BannerAds : Launch::NoAds, nullptr, true, services::DevicePlatform::Desktop,
            rows.window);
        // A saved position of `count` tubes for level 41.
        game.Record().level = 40;
        game.Record().lastLevelHint = 41;
        puzzle::LevelData level;
        level.numberTube = count;
        for (int i = 0; i + 2 < count; ++i) level.tubes.push_back({{i % 7, (i + 1) % 7, i % 7, (i + 2) % 7}});
        game.Record().lastLevelHintData = level;
        game.Screen().StartGame();
        game.Step(5);
        if (rows.liveBar) {
            ASSERT_TRUE(game.TapNode("BtnStart")) << "the level preview's start";
        }
        game.Step(rows.banner ? 90 : 30);
        ASSERT_EQ(static_cast<int>(game.Controller().ListTubeActive().size()), count);
        ASSERT_EQ(game.State()["services"]["bannerShown"], rows.banner);
        engine::Node& root = game.Scene().Root();
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(std::to_string(count) + " tubes, " + rows.name + ", " + shape.name);
            const engine::CanvasFit fit = engine::CanvasFit::Compute(shape.width, shape.height);
            const engine::Rect canvas = fit.CanvasPixels();
            std::vector<std::pair<std::string, engine::Rect>> buttons;
            for (const char* name : kBarButtons)
                if (engine::Node* node = root.FindDeep(name, false))
                    if (auto r = DrawnBounds(root, *node, fit)) buttons.emplace_back(name, *r);
            ASSERT_GE(buttons.size(), 4u);
            const std::size_t barButtons = buttons.size();
            for (const char* name : kTopRow)
                if (engine::Node* node = root.FindDeep(name, false))
                    if (auto r = DrawnBounds(root, *node, fit)) buttons.emplace_back(name, *r);
            ASSERT_GE(buttons.size(), barButtons + (rows.liveBar ? 4u : 2u)) << "the title, the counter and the bars";
            if (rows.banner) {
                engine::Node* banner = root.FindDeep("BannerStrip", false);
                ASSERT_TRUE(banner);
                const auto r = DrawnBounds(root, *banner, fit);
                ASSERT_TRUE(r);
                buttons.emplace_back("the banner", *r);
            }
            std::vector<engine::Rect> tubes;
            for (view::Tube* tube : game.Controller().ListTubeActive()) {
                const auto r = DrawnBounds(root, tube->GetNode(), fit);
                ASSERT_TRUE(r);
                EXPECT_TRUE(r->x >= canvas.x && r->y >= canvas.y && r->x + r->w <= canvas.x + canvas.w &&
                            r->y + r->h <= canvas.y + canvas.h)
                    << "tube " << tubes.size() << " " << Show(*r) << " leaves the canvas " << Show(canvas);
                for (const auto& [name, b] : buttons)
                    EXPECT_FALSE(Overlap(*r, b))
                        << "tube " << tubes.size() << " " << Show(*r) << " under " << name << " " << Show(b);
                for (std::size_t j = 0; j < tubes.size(); ++j)
                    EXPECT_FALSE(Overlap(*r, tubes[j])) << "tubes " << j << " " << Show(tubes[j]) << " and "
                                                        << tubes.size() << " " << Show(*r) << " overlap";
                tubes.push_back(*r);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TubeRows,
    ::testing::Values(
        Rows{"TwoRows", false, false}, Rows{"ThreeRows", true, false}, Rows{"TwoRowsUnderABanner", false, true},
        Rows{"ThreeRowsUnderABanner", true, true}, Rows{"VornTwoRowsUnderABanner", false, true, true},
        Rows{"TwoRowsUnderABannerInTheDefaultWindow", false, true, false, {540, 960}},
        Rows{"ThreeRowsUnderABannerInTheDefaultWindow", true, true, false, {540, 960}},
        Rows{"VornThreeRows", true, false, true},
        Rows{"ThreeRowsUnderTheMoveCount", true, false, false, {1080, 1920}, game::core::ModeGame::Move},
        Rows{"ThreeRowsUnderTheLiveBar", true, false, false, {1080, 1920}, game::core::ModeGame::Time, true},
        Rows{"ThreeRowsUnderTheLiveBarAndABannerInTheDefaultWindow",
             true,
             true,
             false,
             {540, 960},
             game::core::ModeGame::Move,
             true},
        Rows{"ThreeRowsUnderTheHintRowToBuy",
             true,
             false,
             false,
             {1080, 1920},
             game::core::ModeGame::Time,
             false,
             &game::core::Tarn::Game::isHaveHintBuyImmediately},
        Rows{"ThreeRowsUnderTheHintRowToUseAndABannerInTheDefaultWindow",
             true,
             true,
             false,
             {540, 960},
             game::core::ModeGame::Time,
             false,
             &game::core::Tarn::Game::isHaveHintUseImmediately},
        Rows{"TwoRowsUnderTheHintRowWithPopupsAndABannerInTheDefaultWindow",
             false,
             true,
             false,
             {540, 960},
             game::core::ModeGame::Time,
             false,
             &game::core::Tarn::Game::isHaveHintWithPopupUse}),
    [](const auto& param) { return std::string(param.param.name); });

// Where the glyphs of the shown text graphics of that name (under `within`
// when given) land, drawn with the game's font, in output pixels; nothing
// when none is drawn.
std::optional<engine::Rect> InkOf(engine::Node& root, const std::string& name, const engine::CanvasFit& fit,
                                  const engine::Node* within = nullptr) {
    engine::testing::FakeBackend screen;
    engine::Resources resources(screen, FIZZWELL_ASSETS_DIR);
    engine::VisitDrawn(root, fit, [&](const engine::DrawnGraphic& d) {
        if (d.graphic->GetNode().Name() != name || (within && !Below(&d.graphic->GetNode(), *within))) return;
        engine::DrawContext context(screen, resources);
        context.SetMatrix(d.matrix);
        d.graphic->Draw(context);
    });
    if (screen.triangles.empty()) return std::nullopt;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& t : screen.triangles)
        for (const auto& v : {t.a, t.b, t.c})
            x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y), x1 = std::max(x1, v.position.x),
            y1 = std::max(y1, v.position.y);
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// The level title is drawn, with the game's font, where the top row's
// buttons are not, however long the level number.
TEST(LevelTitle, FitsBetweenTheTopButtonsAtAnyLevelNumber) {
    for (const int level : {1, 201, 10000, 1000000}) {
        SCOPED_TRACE("LEVEL " + std::to_string(level));
        engine::testing::TempDir dir;
        Launch game(dir.Path());
        game.Record().level = level - 1;
        game.Screen().StartGame();
        game.Step(5);
        engine::Node& root = game.Scene().Root();
        const engine::CanvasFit fit = engine::CanvasFit::Compute(1080, 1920);
        const auto ink = InkOf(root, "LevelTxt", fit);
        ASSERT_TRUE(ink);
        const engine::Rect title = *ink;
        EXPECT_GE(title.h, 45) << "the title shrank out of sight " << Show(title);
        for (const char* name : {"BtnPause", "SettingBtn", "ReplayBtn"}) {
            engine::Node* button = root.FindDeep(name, false);
            ASSERT_TRUE(button);
            const auto r = DrawnBounds(root, *button, fit);
            ASSERT_TRUE(r);
            EXPECT_FALSE(Overlap(title, *r)) << "the title " << Show(title) << " runs into " << name << " " << Show(*r);
        }
    }
}

// The notice that a damaged record was set aside is longer than a refused
// pour's message: its wrapped lines stay on the banner, clear of its ends.
TEST(NoticeBanner, TheDamagedRecordNoticeStaysOnItsBanner) {
    engine::testing::TempDir dir;
    { Launch first(dir.Path()); }
    {
        const std::string assets = FIZZWELL_ASSETS_DIR;
        const auto config = game::core::LoadGameConfig(assets);
        const auto settings = game::core::LoadSecuritySettings(std::filesystem::path(assets) / "config" /
                                                               config.securitySettings);
        auto opened = engine::PreferenceStore::Open(dir.Path() / "prefs.db");
        ASSERT_TRUE(opened.store) << opened.error;
        game::core::SecurityPlayerPrefs secure(*opened.store, settings);
        const std::string name = secure.EntryName(game::core::DataController::PLAYER_DATA_KEY);
        ASSERT_FALSE(opened.store->GetString(name).empty());
        opened.store->SetString(name, "not a record");
        ASSERT_TRUE(opened.store->Save());
    }
    Launch game(dir.Path());
    game.StepSeconds(1);
    ASSERT_TRUE(game.State()["invalidMove"].get<bool>()) << "the notice shows";
    engine::Node& root = game.Scene().Root();
    const engine::CanvasFit fit = engine::CanvasFit::Compute(1080, 1920);
    engine::Node* banner = root.FindDeep("Banner", false);
    ASSERT_TRUE(banner);
    const engine::Rect b = banner->LocalRect();
    const engine::Affine toScreen = engine::ScreenMatrix(*banner, fit);
    const engine::Vec2 left = toScreen.Apply({b.x, b.y}), right = toScreen.Apply({b.x + b.w, b.y + b.h});
    const auto ink = InkOf(root, "Text", fit, banner);
    ASSERT_TRUE(ink);
    // The ends are half circles of the banner's height.
    const float end = (right.y - left.y) / 4;
    EXPECT_GE(ink->x, left.x + end) << Show(*ink);
    EXPECT_LE(ink->x + ink->w, right.x - end) << Show(*ink);
    EXPECT_GE(ink->y, left.y) << Show(*ink);
    EXPECT_LE(ink->y + ink->h, right.y) << Show(*ink);
    // It shows on the menu, clear of what the menu draws at the top.
    const auto drawn = DrawnBounds(root, *banner, fit);
    ASSERT_TRUE(drawn);
    for (const char* name : {"GroupCoins", "GroupLives", "BtnSetting", "Title"}) {
        engine::Node* node = root.FindDeep(name, false);
        ASSERT_TRUE(node) << name;
        const auto r = DrawnBounds(root, *node, fit);
        ASSERT_TRUE(r) << name;
        EXPECT_FALSE(Overlap(*drawn, *r)) << "the notice " << Show(*drawn) << " over " << name << " " << Show(*r);
    }
}

// However many coins the player holds, the menu's purse is drawn between
// the coin icon and the plus button of its bar.
TEST(CoinBar, ALongPurseStaysBetweenTheCoinAndThePlus) {
    for (const std::int64_t coins : {0LL, 99999LL, 123456789LL, 9000000000000000000LL}) {
        SCOPED_TRACE(std::to_string(coins) + " coins");
        engine::testing::TempDir dir;
        Launch game(dir.Path());
        game.Record().money = coins;
        game.Screen().ActiveUiMenu(true);
        game.Step(2);
        engine::Node& root = game.Scene().Root();
        const engine::CanvasFit fit = engine::CanvasFit::Compute(1080, 1920);
        engine::Node* bar = root.FindDeep("GroupCoins", false);
        ASSERT_TRUE(bar);
        const auto ink = InkOf(root, "TxtCoin", fit, bar);
        ASSERT_TRUE(ink);
        const auto icon = DrawnBounds(root, *bar->Find("Icon"), fit);
        const auto plus = DrawnBounds(root, *bar->Find("BtnBuyCoin"), fit);
        ASSERT_TRUE(icon && plus);
        EXPECT_GE(ink->x, icon->x + icon->w) << Show(*ink) << " runs into the coin " << Show(*icon);
        EXPECT_LE(ink->x + ink->w, plus->x) << Show(*ink) << " runs into the plus " << Show(*plus);
    }
}

// The ranking's rows: a name as long as the name field allows, in wide
// letters, stays clear of the level beside it, in every row.
TEST(RankingRows, ALongNameStaysClearOfItsLevel) {
    fizzwell::testing::LoopbackGameServer server;
    for (int i = 0; i < 10; ++i)
        server.Store().UpsertPlayer(
            {"wide" + std::to_string(i), std::string(16, i % 2 ? 'W' : 'M'), "", "FR", 999999 - i}, 1600000000);
    engine::testing::TempDir dir;
    engine::HttpClient http;
    Launch game(
        dir.Path(), {}, nullptr,
        [url = server.Url()](services::ServicesConfig& config) {
            Launch::NoAds(config);
            config.hosts.gameApiHost = url;
            config.hosts.leaderboardHost = url;
        },
        &http);
    game.Record().playerLbName = std::string(16, 'W');
    game.Step(10);
    game.UntilAnswered();
    ASSERT_TRUE(game.TapNode("TabLeaderboard"));
    game.UntilAnswered();
    game.Step(30);
    ASSERT_TRUE(game.State()["leaderboard"]["isShowingTable"].get<bool>());
    engine::Node& root = game.Scene().Root();
    const engine::CanvasFit fit = engine::CanvasFit::Compute(1080, 1920);
    int rows = 0;
    for (meta::PlayerLB* each : root.GetComponentsInChildren<meta::PlayerLB>(false)) {
        engine::Node* row = &each->GetNode();
        const auto nameInk = InkOf(root, "PlayerName", fit, row);
        const auto levelInk = InkOf(root, "LevelTxt", fit, row);
        if (!nameInk || !levelInk) continue;
        ++rows;
        EXPECT_LT(nameInk->x + nameInk->w, levelInk->x)
            << row->Name() << ": the name " << Show(*nameInk) << " runs into the level " << Show(*levelInk);
    }
    EXPECT_EQ(rows, 11) << "the ten and the player's own row";
}

// The level-gift end screen's next button, in both layouts and with or
// without a gift on offer: its label stays on the button, clear of its ends.
TEST(EndScreenNext, TheLabelStaysOnTheButtonInEveryLayout) {
    for (const int version : {1, 2})
        for (const float gift : {0.0f, 0.99f}) {
            SCOPED_TRACE("version " + std::to_string(version) + ", gift progress " + std::to_string(gift));
            engine::testing::TempDir dir;
            Launch game(dir.Path(), [version](game::core::Tarn::Game& g) { g.gameOverScreenVersion = version; });
            game.Record().level = 4;
            game.Record().giftProgressValue = gift;
            game.Screen().StartGame();
            game.Step(10);
            game.Controller().ShowGameOver(true);
            game.StepSeconds(2);
            engine::Node& root = game.Scene().Root();
            const engine::CanvasFit fit = engine::CanvasFit::Compute(1080, 1920);
            engine::Node* next = root.FindDeep("ButtonNext", false);
            ASSERT_TRUE(next);
            const auto button = DrawnBounds(root, *next, fit);
            const auto ink = InkOf(root, "Text", fit, next);
            ASSERT_TRUE(button && ink);
            const float end = button->h / 4;
            EXPECT_GE(ink->x, button->x + end) << Show(*ink) << " on " << Show(*button);
            EXPECT_LE(ink->x + ink->w, button->x + button->w - end) << Show(*ink) << " on " << Show(*button);
        }
}

// Coins won on the main menu fly into the menu's own counter at the top
// left; the shell's coin bar (the play screen's) must not show beside it, or
// the player sees the purse twice and the two coin icons overlap.
struct MenuFlight {
    const char* name;
    std::vector<const char*> presses;  // the last one pays the coins
};
void PrintTo(const MenuFlight& flight, std::ostream* out) { *out << flight.name; }

class MenuCoinFlight : public ::testing::TestWithParam<MenuFlight> {};

TEST_P(MenuCoinFlight, LandsInTheMenusOwnCounterAndNoSecondBarShows) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    for (const char* name : GetParam().presses) {
        ASSERT_TRUE(game.Press(name)) << name;
        game.Step(40);
    }
    engine::Node& root = game.Scene().Root();
    engine::Node* menuCoins = game.Screen().groupCoins;
    ASSERT_TRUE(menuCoins);
    auto* coins = game.Find<meta::EffectCoinClaim>();
    ASSERT_TRUE(coins);
    view::CoinBarUI* bar = game::core::Pool::Get<view::UIGroup>().coinBarUI;
    ASSERT_TRUE(bar);
    engine::Node& shellBar = bar->GetNode();
    const engine::CanvasFit fit = engine::CanvasFit::Compute(540, 960);
    bool flew = false;
    for (int frame = 0; frame < 180; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        flew = flew || coins->IsPlaying();
        const auto menuBar = DrawnBounds(root, *menuCoins, fit);
        ASSERT_TRUE(menuBar) << "the menu's coin counter is drawn";
        const auto second = DrawnBounds(root, shellBar, fit);
        ASSERT_FALSE(second) << "a second coin bar " << Show(*second) << " beside the menu's " << Show(*menuBar);
        if (coins->IsPlaying()) {
            ASSERT_TRUE(coins->coinDes && Below(coins->coinDes, *menuCoins)) << "the coins fly elsewhere";
        }
        game.Step();
    }
    EXPECT_TRUE(flew) << "no coins flew";
    EXPECT_EQ(game.Text<engine::Text>("TxtCoin").text, std::to_string(game.Record().money));
    EXPECT_EQ(game.Record().money, 50);
}

INSTANTIATE_TEST_SUITE_P(Pages, MenuCoinFlight,
                         ::testing::Values(MenuFlight{"OnTheShopPage", {"TabShop", "ButtonFreeGift"}},
                                           MenuFlight{"FromTheCompactShopOverTheHomePage",
                                                      {"BtnBuyCoin", "ButtonFreeGift"}}),
                         [](const auto& param) { return std::string(param.param.name); });

// The top of the play screen in both variants, with and without the live
// bar: the level title, the level's clock or move count, and (with the live
// bar) the lives and the coins, none drawn over another.
TEST(TopRow, TheTitleTheModeCounterTheLiveBarAndTheCoinBarStandApart) {
    for (const bool vorn : {false, true})
        for (const bool liveBar : {false, true})
            for (const auto mode : {game::core::ModeGame::Time, game::core::ModeGame::Move}) {
                const bool timeMode = mode == game::core::ModeGame::Time;
                SCOPED_TRACE(std::string(vorn ? "second variant, " : "first variant, ") +
                             (liveBar ? "live bar, " : "") + (timeMode ? "time mode" : "move mode"));
                engine::testing::TempDir dir;
                Launch game(dir.Path(), [=](game::core::Tarn::Game& g) {
                    g.modeGame = mode;
                    g.isHaveLive = liveBar;
                    g.isVornMainUI = vorn;
                });
                game.Record().level = 4;
                game.Screen().StartGame();
                game.Step(5);
                if (liveBar) {
                    ASSERT_TRUE(game.TapNode("BtnStart")) << "the level preview's start";
                }
                game.StepSeconds(1);
                engine::Node& root = game.Scene().Root();
                const engine::CanvasFit fit = engine::CanvasFit::Compute(1080, 1920);
                std::vector<std::pair<std::string, engine::Rect>> parts;
                if (liveBar)
                    for (const char* name : {"LiveBar", "CoinBar"}) {
                        engine::Node* node = root.FindDeep(name, false);
                        ASSERT_TRUE(node) << name;
                        const auto r = DrawnBounds(root, *node, fit);
                        ASSERT_TRUE(r) << name;
                        parts.emplace_back(name, *r);
                    }
                // The counter's box is wider than what it draws: its icon and text.
                engine::Node* counter = root.FindDeep(timeMode ? "CountModeTime" : "UiModeMove", false);
                ASSERT_TRUE(counter);
                const auto icon = DrawnBounds(root, *counter->Find("Icon"), fit);
                const auto text = InkOf(root, timeMode ? "TxtTime" : "TxtMove", fit, counter);
                const auto title = InkOf(root, "LevelTxt", fit);
                ASSERT_TRUE(icon && text && title);
                const float top = std::min(icon->y, text->y);
                parts.emplace_back("the counter", engine::Rect{icon->x, top, text->x + text->w - icon->x,
                                                               std::max(icon->y + icon->h, text->y + text->h) - top});
                parts.emplace_back("the title", *title);
                for (std::size_t i = 0; i < parts.size(); ++i)
                    for (std::size_t j = i + 1; j < parts.size(); ++j)
                        EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
                            << parts[i].first << " " << Show(parts[i].second) << " and " << parts[j].first << " "
                            << Show(parts[j].second);
            }
}

// The play screen's top: the row of buttons and the level title, the clock
// or move count and the coin and lives bars under it, then the tutorial's
// colour rule. A refused pour's banner rests where that text is written, so
// the text steps aside while it shows; nothing else may cover it, and the
// banner at rest covers none of the rest.
struct TopCase {
    const char* name;
    Launch::Switches switches;
    int levelIndex;
    bool freeze = false;  // the frozen clock's ice shows
    bool bannerAds = false;
    engine::Vec2 window = {1080, 1920};
};
void PrintTo(const TopCase& top, std::ostream* out) { *out << top.name; }

class PlayScreenTop : public ::testing::TestWithParam<TopCase> {};

TEST_P(PlayScreenTop, TheTutorialTextIsCoveredByNothingAndTheBannerRestsClearOfTheTopRow) {
    const TopCase c = GetParam();
    engine::testing::TempDir dir;
    Launch game(
        dir.Path(),
        [&c](game::core::Tarn::Game& s) {
            s.isWaterBall = false;
            if (c.switches) c.switches(s);
        },
        nullptr, c.bannerAds ? BannerAds : Launch::NoAds, nullptr, true, services::DevicePlatform::Desktop, c.window);
    game.Record().level = c.levelIndex;
    game.Record().skillFreeze = 1;
    game.Screen().StartGame();
    game.Step(5);
    if (game::core::Pool::Get<game::core::Tarn::Game>().isHaveLive) {
        ASSERT_TRUE(game.TapNode("BtnStart")) << "the level preview's start";
    }
    game.Step(c.bannerAds ? 90 : 30);
    ASSERT_EQ(game.State()["services"]["bannerShown"], c.bannerAds);
    if (c.freeze) {
        ASSERT_TRUE(game.TapNode("Skill02"));
        game.Step(40);
    }
    engine::Node& root = game.Scene().Root();
    engine::Node* tutText = root.FindDeep("TutText", false);
    ASSERT_TRUE(tutText) << "the tutorial's colour rule shows";
    auto* banner = game.Find<meta::GroupInvalidMove>();
    ASSERT_TRUE(banner && banner->animObj);
    const engine::CanvasFit fit = engine::CanvasFit::Compute(static_cast<int>(c.window.x),
                                                             static_cast<int>(c.window.y));
    const auto topRow = [&] {
        std::vector<std::pair<std::string, engine::Rect>> drawn;
        for (const char* name :
             {"LevelTxt", "BtnPause", "SettingBtn", "ReplayBtn", "CountModeTime", "UiModeMove", "CoinBar", "LiveBar"})
            if (engine::Node* node = root.FindDeep(name, false))
                if (auto r = DrawnBounds(root, *node, fit)) drawn.emplace_back(name, *r);
        return drawn;
    };
    const auto text = DrawnBounds(root, *tutText, fit);
    ASSERT_TRUE(text);
    for (const auto& [name, r] : topRow())
        EXPECT_FALSE(Overlap(*text, r)) << "the tutorial text " << Show(*text) << " under " << name << " " << Show(r);
    if (c.freeze) {
        // The frozen clock's ice stays between the bars at the row's ends.
        engine::Node* ice = root.FindDeep("ImgIceBox", false);
        const auto pill = ice ? DrawnBounds(root, *ice, fit) : std::nullopt;
        ASSERT_TRUE(pill) << "the clock shows frozen";
        for (const auto& [name, r] : topRow())
            if (name == "CoinBar" || name == "LiveBar") {
                EXPECT_FALSE(Overlap(*pill, r)) << "the ice " << Show(*pill) << " under " << name << " " << Show(r);
            }
    }

    // Tube 1 is full.
    game.Controller().TubeClickAction(0);
    game.Step(20);
    game.Controller().TubeClickAction(1);
    bool shown = false, rested = false;
    for (int frame = 0; frame < 120; ++frame) {
        game.Step();
        SCOPED_TRACE("frame " + std::to_string(frame));
        const auto b = DrawnBounds(root, *banner->animObj, fit);
        if (!b) continue;
        shown = true;
        if (const auto t = DrawnBounds(root, *tutText, fit)) {
            ASSERT_FALSE(Overlap(*b, *t)) << "the banner " << Show(*b) << " over the tutorial text " << Show(*t);
        }
        if (std::abs(banner->animObj->transform.anchoredPosition.y) > 0.5f) continue;
        rested = true;
        for (const auto& [name, r] : topRow())
            ASSERT_FALSE(Overlap(*b, r)) << "the banner " << Show(*b) << " over " << name << " " << Show(r);
    }
    EXPECT_TRUE(shown && rested) << "the refused pour showed no banner";
    EXPECT_FALSE(banner->IsShowing());
    EXPECT_TRUE(tutText->ActiveInHierarchy()) << "the tutorial text is back after the banner";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PlayScreenTop,
    ::testing::Values(
        TopCase{"Normal", {}, 1},
        TopCase{"FrozenClock", [](game::core::Tarn::Game& s) { s.modeGame = game::core::ModeGame::Time; }, 2, true},
        TopCase{"MoveCount", [](game::core::Tarn::Game& s) { s.modeGame = game::core::ModeGame::Move; }, 2},
        TopCase{"LiveBarAndFrozenClock",
                [](game::core::Tarn::Game& s) {
                    s.modeGame = game::core::ModeGame::Time;
                    s.isHaveLive = true;
                },
                2, true},
        TopCase{"OtherScreenVariantMoveCount",
                [](game::core::Tarn::Game& s) {
                    s.modeGame = game::core::ModeGame::Move;
                    s.isVornMainUI = true;
                },
                2},
        TopCase{"HintRowAndCoinBar", [](game::core::Tarn::Game& s) { s.isHaveHintBuyImmediately = true; }, 1},
        TopCase{"FrozenClockUnderABannerInTheDefaultWindow",
                [](game::core::Tarn::Game& s) { s.modeGame = game::core::ModeGame::Time; },
                2,
                true,
                true,
                {540, 960}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
