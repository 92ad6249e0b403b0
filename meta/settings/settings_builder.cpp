/*
 * Assembles the three settings popups from nodes, sprites and texts. Each builder makes the common
 * root, places the widgets on the panel and stores their pointers in the popup. It then runs the
 * popup's init, which wires and draws them, and deactivates the root so that the popup starts
 * hidden. Positions are offsets from the panel's centre with y growing downwards, so negative y is
 * the upper half.
 */
#include "meta/settings/settings_builder.h"

#include <string>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/node.h"
#include "view/shell/ui_sprites.h"
#include "meta/end_level/end_screen_layout.h"
#include "meta/settings/popup_pause.h"
#include "meta/settings/popup_setting.h"
#include "meta/settings/motion_rows.h"
#include "meta/settings/option_rows.h"
#include "meta/settings/popup_setting_menu.h"
#include "meta/settings/color_symbols_option.h"
#include "meta/settings/setting_switches.h"

namespace meta {

namespace {

using namespace end_screen_layout;
using engine::Color;
using engine::Node;
using engine::Vec2;

const Color kInk = Color::Rgb(0x3B4670);
const Color kCross = Color::Rgb(0xE5484D);

namespace art = view::ui_sprites;

// The popup's root: full screen, a dim that catches stray taps, the panel
// that scales in and its ribbon title.
template <class Popup>
Popup& PopupRoot(Node& parent, const std::string& name, Vec2 panelSize, const std::string& title) {
    // Popup can be any component type with a `panel` pointer; the builders below read the panel
    // back through it.
    Node& root = Layer(parent, name);
    auto& popup = root.AddComponent<Popup>();
    Layer(root, "Dim").AddComponent<engine::Image>(Color::Rgb(0x070b1a, 0.75f)).raycastTarget = true;
    Node& panel = Place(root, "Panel", {0, 0}, panelSize);
    panel.AddComponent<engine::Image>(kWhite, art::kPanel);
    popup.panel = &panel;
    // Centred on the panel's top edge: for a panel 1000 high that is y = -500, so half of the
    // ribbon's 152 stands above it.
    Node& ribbon = Place(panel, "Ribbon", {0, -panelSize.y / 2}, {760, 152});
    ribbon.AddComponent<engine::Image>(kWhite, art::kRibbon);
    Label(ribbon, "Title", title, 64, {0, -8}, {680, 120});
    return popup;
}

engine::Button& CaptionButton(Node& parent, const std::string& name, const char* sprite, Vec2 at,
                              const std::string& caption, const char* icon) {
    // The caption sits 40 right of the centre to make room for the icon on the left.
    engine::Button& button = SpriteButton(parent, name, sprite, at, {440, 140});
    Picture(button.GetNode(), "Icon", icon, {-130, -6}, {80, 80});
    Label(button.GetNode(), "Caption", caption, 56, {40, -8}, {300, 110});
    return button;
}

engine::Button& CloseButton(Node& parent, const std::string& name, Vec2 at) {
    return RoundButton(parent, name, art::kRoundRed, art::kClose, at, 110);
}

using settings::BuildSwitchRow;
using settings::SwitchRow;

// A red slash over a button, for an option that is off.
Node& Cross(engine::Button& button, const std::string& name) {
    // The slash scales with its button: on a 190 wide tile it is 171 long and 18 thick, turned by
    // 45 degrees. Being a child of the button, it moves and hides with it.
    const float side = button.GetNode().transform.sizeDelta.x;
    Node& cross = Place(button.GetNode(), name, {0, -4}, {18, side * 0.9f});
    cross.transform.rotation = 45;
    cross.AddComponent<engine::Image>(kCross);
    return cross;
}

// A round button with its caption underneath.
engine::Button& Tile(Node& parent, const std::string& name, const char* sprite, const char* icon, Vec2 at,
                     const std::string& caption) {
    engine::Button& button = RoundButton(parent, name, sprite, icon, at, 190);
    // The label's centre is 140 below the button's. The button reaches 95 down and the label 40
    // up, which leaves a gap of 5.
    Label(parent, name + "Label", caption, 48, {at.x, at.y + 140}, {300, 80}, kInk);
    return button;
}

// The colour symbols' row, wired to the record.
settings::ColorSymbolsOption ColorSymbolsRow(Node& parent, float y) {
    const SwitchRow row = BuildSwitchRow(parent, "BtnColorSymbols", "ToggleColorSymbols", art::kSymbolsOn,
                                         settings::ColorSymbolsOption::kCaption, y);
    settings::TwoLineCaption(parent, "BtnColorSymbolsLabel");
    // Only carries the two pointers; the handlers are added when the popup's init calls Bind. The
    // values follow the struct's field order, button then toggle.
    return {row.button, row.toggle};
}

}  // namespace

PopupPause& BuildPopupPause(Node& parent) {
    constexpr Vec2 kSize{860, 1000};
    auto& popup = PopupRoot<PopupPause>(parent, "PopupPause", kSize, "Paused");
    Node& panel = *popup.panel;

    // Both forms have the panel's size and position, because ShowForm shows one in place of the
    // other.
    Node& pause = Place(panel, "FormPause", {0, 0}, kSize);
    popup.formPause = &pause;
    const SwitchRow sound = BuildSwitchRow(pause, "BtnSound", "ToggleSound", settings::art::kSoundOn, "Sound", -250);
    popup.btnSound = sound.button;
    popup.toggleSound = sound.toggle;
    const SwitchRow vibrate = BuildSwitchRow(pause, "BtnVibrate", "ToggleVibrate", settings::art::kVibrateOn, "Vibrate",
                                             -80);
    popup.btnVibrate = vibrate.button;
    popup.toggleVibrate = vibrate.toggle;
    popup.btnResume = &CaptionButton(pause, "BtnResume", art::kButtonGreen, {0, 140}, "Resume", art::kPlay);
    popup.btnQuit = &CaptionButton(pause, "BtnQuit", art::kButtonRed, {0, 320}, "Quit", art::kQuit);
    // Belongs to the pause form, so it disappears while the confirming form is up. That form has
    // its own close button, which goes back instead of resuming the level.
    popup.buttonClose = &CloseButton(pause, "ButtonClose", {360, -400});

    Node& confirm = Place(panel, "FormConfirm", {0, 0}, kSize);
    popup.formConfirm = &confirm;
    engine::Text& ask = Label(confirm, "Text", "Quit this level?\nIt will count as lost.", 56, {0, -150}, {720, 260},
                              kInk);
    ask.wrap = true;
    popup.btnConfirm = &CaptionButton(confirm, "BtnConfirm", art::kButtonRed, {0, 180}, "Quit", art::kQuit);
    popup.btnCloseConfirm = &CloseButton(confirm, "BtnCloseConfirm", {360, -400});
    // Matches the state ShowForm(false) sets, so the two forms never start out on top of each
    // other.
    confirm.SetActive(false);

    // Has to follow both forms: Init skips null buttons, so one assigned later would stay without
    // a handler.
    popup.Init();
    popup.GetNode().SetActive(false);
    return popup;
}

PopupSetting& BuildPopupSetting(Node& parent) {
    constexpr Vec2 kSize{860, 1500};
    auto& popup = PopupRoot<PopupSetting>(parent, "PopupSetting", kSize, "Settings");
    Node& panel = *popup.panel;

    // The tiles stand in two columns at x -170 and 170. A first-row label ends at y -300 and the
    // second row's buttons start at -285, so the rows don't touch.
    popup.ButtonSound = &Tile(panel, "ButtonSound", art::kRoundBlue, settings::art::kSoundOn, {-170, -480}, "Sound");
    // Built visible; InitPopupSetting hides it if the record has sound on.
    popup.m_CancelSound = &Cross(*popup.ButtonSound, "CancelSound");
    popup.buttonVibrate = &Tile(panel, "ButtonVibrate", art::kRoundBlue, settings::art::kVibrateOn, {170, -480},
                                "Vibrate");
    popup.m_CancelVibrate = &Cross(*popup.buttonVibrate, "CancelVibrate");
    popup.buttonShop = &Tile(panel, "ButtonShop", art::kRoundOrange, art::kShop, {-170, -190}, "Shop");
    popup.buttonFeedback = &Tile(panel, "ButtonFeedback", art::kRoundPurple, art::kMail, {170, -190}, "Feedback");
    popup.colorSymbols = ColorSymbolsRow(panel, 85);
    // The rows continue the 150 step from the colour symbols at 85: 235 and then 385. The returned
    // reference can be dropped, since the component is already wired and redraws itself when
    // enabled.
    settings::BuildMotionRows(panel, 235);
    // Its handler comes from the scene, and ActiveButtonLevel hides it when the game has no level
    // list.
    popup.buttonLvl = &CaptionButton(panel, "ButtonLvl", art::kButtonGreen, {0, 560}, "Levels", art::kLevels);
    popup.buttonClose = &CloseButton(panel, "ButtonClose", {360, -650});

    // Runs last because it copies the colour symbols' pointers and skips any button still null.
    popup.InitPopupSetting();
    popup.GetNode().SetActive(false);
    return popup;
}

menu::PopupSetting& BuildPopupSettingMenu(Node& parent) {
    constexpr Vec2 kSize{860, 1120};
    auto& popup = PopupRoot<menu::PopupSetting>(parent, "PopupSettingMenu", kSize, "Settings");
    Node& panel = *popup.panel;

    // The rows run down the panel at y -320, -150 and 20, followed by the motion rows at 180 and
    // 330. The panel ends at 560, so a further row has to fit below 330 or the panel must grow.
    const SwitchRow sound = BuildSwitchRow(panel, "BtnSound", "ToggleSound", settings::art::kSoundOn, "Sound", -320);
    popup.btnSound = sound.button;
    popup.toggleSound = sound.toggle;
    const SwitchRow vibrate = BuildSwitchRow(panel, "BtnVibrate", "ToggleVibrate", settings::art::kVibrateOn, "Vibrate",
                                             -150);
    popup.btnVibrate = vibrate.button;
    popup.toggleVibrate = vibrate.toggle;
    popup.colorSymbols = ColorSymbolsRow(panel, 20);
    settings::BuildMotionRows(panel, 180);
    popup.buttonClose = &CloseButton(panel, "ButtonClose", {360, -460});

    // Every widget it wires must be assigned by now, colorSymbols included.
    popup.Init();
    popup.GetNode().SetActive(false);
    return popup;
}

}  // namespace meta
