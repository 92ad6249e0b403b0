#include "view/shell/shell_builder.h"

#include <string>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/node.h"
#include "view/playfield/background_canvas_ui.h"
#include "view/playfield/play_field_builder.h"
#include "view/shell/game_play_ui_group.h"
#include "view/shell/group_popup.h"
#include "view/shell/ui_group.h"
#include "view/shell/ui_sprites.h"

namespace view {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Vec2 kTop{0.5f, 0}, kBottom{0.5f, 1}, kTopLeft{0, 0}, kTopRight{1, 0}, kCentre{0.5f, 0.5f};

Node& Place(Node& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    Node& node = parent.AddChild(name);
    node.transform.anchorMin = node.transform.anchorMax = anchor;
    node.transform.anchoredPosition = position;
    node.transform.sizeDelta = size;
    return node;
}

Node& Layer(Node& parent, const std::string& name) {
    Node& node = parent.AddChild(name);
    node.transform.Stretch();
    return node;
}

engine::Text& Label(Node& parent, const std::string& name, const std::string& text, float size, Vec2 at = {},
                    Vec2 box = {0, 0}) {
    Node& node = Place(parent, name, kCentre, at, box.x > 0 ? box : parent.transform.sizeDelta);
    return node.AddComponent<engine::Text>(text, size, kWhite);
}

engine::Image& Icon(Node& parent, const char* sprite, Vec2 size, Vec2 at = {}) {
    return Place(parent, "Icon", kCentre, at, size).AddComponent<engine::Image>(kWhite, sprite);
}

// A tappable node: its image catches the tap, the button runs the listeners.
engine::Button& ButtonAt(Node& parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size, const char* sprite) {
    Node& node = Place(parent, name, anchor, at, size);
    node.AddComponent<engine::Image>(kWhite, sprite).raycastTarget = true;
    return node.AddComponent<engine::Button>();
}

engine::Button& RoundButton(Node& parent, const std::string& name, Vec2 anchor, Vec2 at, const char* background,
                            const char* icon) {
    engine::Button& button = ButtonAt(parent, name, anchor, at, {150, 150}, background);
    Icon(button.GetNode(), icon, {92, 92}, {0, -4});
    return button;
}

void BuildMenu(Node& screen, GamePlayUIGroup& ui) {
    Node& menu = Layer(screen, "PanelMenu");
    ui.panelMenu = &menu;
    Label(menu, "Title", "<size=150>Fizz<color=#FFCC33>well</color></size>", 150, {}, {1000, 220})
        .GetNode()
        .transform.anchoredPosition = {0, -520};
    engine::Button& start = ButtonAt(menu, "BtnStart", kBottom, {0, -420}, {560, 190}, ui_sprites::kButtonGreen);
    Label(start.GetNode(), "Caption", "PLAY", 80, {0, -6}, {560, 190});
    ui.btnStart = &start;
    Node& levelRow = Place(menu, "LevelRow", kBottom, {0, -590}, {560, 100});
    Label(levelRow, "Caption", "LEVEL", 60, {-95, 0}, {240, 100}).align = engine::HAlign::Right;
    ui.txtLevel = &Label(levelRow, "TxtLevel", "1", 72, {165, 0}, {240, 100});
    ui.txtLevel->align = engine::HAlign::Left;
    ui.txtLevel->color = {1, 0.8f, 0.2f, 1};

    ui.btnSetting = &RoundButton(screen, "BtnSetting", kTopRight, {-110, 120}, ui_sprites::kRoundBlue,
                                 ui_sprites::kSettings);

    Node& coins = Place(screen, "GroupCoins", kTopLeft, {210, 120}, {340, 100});
    coins.AddComponent<engine::Image>(kWhite, ui_sprites::kCoinBar);
    Icon(coins, ui_sprites::kCoin, {86, 86}, {-125, -2});
    ui.coinDes = &Place(coins, "CoinDes", kCentre, {-125, 0}, {10, 10});
    ui.txtCoin = &Label(coins, "TxtCoin", "0", 50, {11, -2}, {170, 90});
    ui.txtCoin->shrinkToFit = true;  // a long purse stays between the coin and the plus
    ui.btnBuyCoin = &ButtonAt(coins, "BtnBuyCoin", {1, 0.5f}, {-30, 0}, {72, 72}, ui_sprites::kRoundGreen);
    Icon(ui.btnBuyCoin->GetNode(), ui_sprites::kPlus, {44, 44});
    ui.groupCoins = &coins;

    Node& lives = Place(screen, "GroupLives", kTopLeft, {210, 240}, {340, 100});
    lives.AddComponent<engine::Image>(kWhite, ui_sprites::kCoinBar);
    Icon(lives, ui_sprites::kHeart, {86, 86}, {-125, -2});
    Label(lives, "TxtLives", "5", 50, {10, -2}, {200, 90});
    ui.groupLives = &lives;
}

// The play panel, the same in both screen variants.
void BuildPlayPanel(Node& screen, GamePlayUIGroup& ui) {
    Node& play = Layer(screen, "PanelUiPlay");
    ui.panelUiPlay = &play;
    // In the top row the title has the room between the settings button
    // (right edge at x 355) and the restart button (left edge at 895), and
    // shrinks when a long level number needs more. The row below holds the
    // level's clock or move count and, with the live bar, the lives and the
    // coins: no room for the title there.
    ui.levelTxt = &Label(play, "LevelTxt", "LEVEL 1", 72, {}, {480, 120});
    ui.levelTxt->shrinkToFit = true;
    ui.levelTxt->GetNode().transform.anchorMin = ui.levelTxt->GetNode().transform.anchorMax = kTop;
    ui.levelTxt->GetNode().transform.anchoredPosition = {(355 + 895) / 2.0f - 540, 130};

    ui.btnPause = &RoundButton(play, "BtnPause", kTopLeft, {110, 130}, ui_sprites::kRoundBlue, ui_sprites::kPause);
    ui.settingBtn = &RoundButton(play, "SettingBtn", kTopLeft, {280, 130}, ui_sprites::kRoundBlue,
                                 ui_sprites::kSettings);
    ui.replayBtn = &RoundButton(play, "ReplayBtn", kTopRight, {-110, 130}, ui_sprites::kRoundOrange,
                                ui_sprites::kRestart);

    Node& mode = Place(play, "ModeGroup", kTop, {0, 240}, {400, 90});
    ui.countModeTime = &Place(mode, "CountModeTime", kCentre, {}, {400, 90});
    Icon(*ui.countModeTime, ui_sprites::kClock, {70, 70}, {-110, 0});
    ui.txtTime = &Label(*ui.countModeTime, "TxtTime", "00:00", 56, {30, 0}, {240, 90});
    ui.uiModeMove = &Place(mode, "UiModeMove", kCentre, {}, {400, 90});
    Icon(*ui.uiModeMove, ui_sprites::kSteps, {70, 70}, {-110, 0});
    ui.txtMove = &Label(*ui.uiModeMove, "TxtMove", "00", 56, {30, 0}, {240, 90});

    // The bottom bar has five slots, 216 apart: the two booster buttons at
    // its ends (shown from the third level on) and undo, extra tube and hint
    // between them, in both variants. Anywhere above the bar (the other
    // variant once had them in a column at the right edge) they would stand
    // over the outer tubes of the lowest row.
    constexpr float kBarStep = 216;
    const Vec2 undoAt{-kBarStep, -150};
    const Vec2 tubeAt{0, -150};
    const Vec2 hintAt{kBarStep, -150};
    const Vec2 anchor = kBottom;
    ui.undoBtn = &RoundButton(play, "UndoBtn", anchor, undoAt, ui_sprites::kRoundPurple, ui_sprites::kUndo);
    Node& count = Place(ui.undoBtn->GetNode(), "Count", {1, 0}, {-14, 18}, {64, 64});
    count.AddComponent<engine::Image>(Color{0.95f, 0.3f, 0.35f, 1}, "");
    ui.buttonUndoTextCount = &Label(count, "Text", "5", 40, {}, {64, 64});
    ui.showAdUndo = &Place(ui.undoBtn->GetNode(), "AdBadge", {1, 0}, {-14, 18}, {70, 70});
    ui.adIconUndo = &Place(*ui.showAdUndo, "AdIcon", kCentre, {}, {70, 70});
    ui.adIconUndo->AddComponent<engine::Image>(kWhite, ui_sprites::kVideo);
    ui.showAdUndo->SetActive(false);

    ui.adsOneTubeBtn = &RoundButton(play, "AdsOneTubeBtn", anchor, tubeAt, ui_sprites::kRoundGreen,
                                    ui_sprites::kAddTube);
    Node& video = Place(ui.adsOneTubeBtn->GetNode(), "AdBadge", {1, 0}, {-14, 18}, {70, 70});
    video.AddComponent<engine::Image>(kWhite, ui_sprites::kVideo);
    ui.disableAdTube = &Place(ui.adsOneTubeBtn->GetNode(), "Disabled", kCentre, {}, {150, 150});
    ui.disableAdTube->AddComponent<engine::Image>(Color{0.1f, 0.1f, 0.15f, 0.55f}, ui_sprites::kRoundGrey);
    ui.disableAdTube->SetActive(false);

    ui.hintBtn = &RoundButton(play, "HintBtn", anchor, hintAt, ui_sprites::kRoundOrange, ui_sprites::kHint);
    ui.hintUI = &Place(play, "HintUI", kBottom, {0, -320}, {1000, 160});
    ui.hintUI->SetActive(false);
    ui.skill01 = &Place(play, "Skill01", kBottom, {-2 * kBarStep, -150}, {150, 150});
    ui.skill02 = &Place(play, "Skill02", kBottom, {2 * kBarStep, -150}, {150, 150});
    ui.skill01->SetActive(false);
    ui.skill02->SetActive(false);
}

}  // namespace

UIGroup& BuildScreenShell(Node& parent) {
    Node& shell = Layer(parent, "UIGroup");
    auto& ui = shell.AddComponent<UIGroup>();
    // Behind the screens: shown with the shop when the switches say so.
    ui.backgroundTheme = &BuildThemeBackground(shell, "BackgroundTheme");
    ui.backgroundTheme->GetNode().SetActive(false);

    for (const bool vorn : {false, true}) {
        Node& screen = Layer(shell, vorn ? "GamePlayUIGroupVorn" : "GamePlayUIGroup");
        auto& gamePlay = screen.AddComponent<GamePlayUIGroup>();
        BuildMenu(screen, gamePlay);
        BuildPlayPanel(screen, gamePlay);
        (vorn ? ui.gamePlayUIGroupVorn : ui.gamePlayUIGroupOld) = &gamePlay;
        // The shell shows the variant the switches choose when it starts.
        screen.SetActive(!vorn);
    }

    Node& topBar = Place(shell, "TopBar", kTop, {0, 100}, {1080, 200});
    topBar.SetActive(false);
    ui.topBar = &topBar;
    ui.liveBarUI = &Place(topBar, "LiveBar", kCentre, {}, {420, 110});

    Node& coinBar = Place(shell, "CoinBar", kTopRight, {-230, 250}, {340, 100});
    coinBar.AddComponent<engine::Image>(kWhite, ui_sprites::kCoinBar);
    auto& coinBarUI = coinBar.AddComponent<CoinBarUI>();
    coinBarUI.coinIcon = &Icon(coinBar, ui_sprites::kCoin, {86, 86}, {-125, -2});
    coinBarUI.txtCoin = &Label(coinBar, "TxtCoin", "0", 50, {11, -2}, {170, 90});
    coinBarUI.txtCoin->shrinkToFit = true;  // a long purse stays between the coin and the plus
    // The bar's plus: more coins, from any screen that shows the bar.
    coinBarUI.btnBar = &ButtonAt(coinBar, "BtnBar", {1, 0.5f}, {-30, 0}, {72, 72}, ui_sprites::kRoundGreen);
    Icon(coinBarUI.btnBar->GetNode(), ui_sprites::kPlus, {44, 44});
    coinBar.SetActive(false);
    ui.coinBarUI = &coinBarUI;
    ui.coinDes = &Place(coinBar, "CoinDes", kCentre, {-125, 0}, {10, 10});

    Node& popups = Layer(shell, "GroupPopup");
    popups.AddComponent<GroupPopup>();
    ui.popupLayer = &popups;
    Layer(shell, "GroupEffect");

    Node& loading = Layer(shell, "Loading");
    loading.AddComponent<engine::Image>(Color{0.06f, 0.08f, 0.16f, 1}, "").raycastTarget = true;
    Label(loading, "Text", "Loading...", 64, {}, {800, 120});
    loading.SetActive(false);
    ui.loading = &loading;

    Node& blocker = Layer(shell, "LockAllClick");
    blocker.AddComponent<engine::Image>(Color{0, 0, 0, 0}, "").raycastTarget = true;
    blocker.SetActive(false);
    ui.lockAllClick = &blocker;
    return ui;
}

}  // namespace view
