#include "meta/settings/motion_rows.h"

#include <cmath>
#include <string>

#include "engine/render/image.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "meta/end_level/end_screen_actions.h"
#include "meta/end_level/end_screen_layout.h"
#include "view/shell/ui_sprites.h"

namespace meta::settings {

namespace {

using namespace end_screen_layout;
namespace art = view::ui_sprites;

const engine::Color kInk = engine::Color::Rgb(0x3B4670);
constexpr engine::Vec2 kValueSize{230, 110};

game::core::PlayerSecret& Player() { return game::core::Pool::Get<game::core::PlayerSecret>(); }

// A caption on the left and, on the right, the button that shows the value.
engine::Button& ValueRow(engine::Node& rows, const std::string& buttonName, const std::string& caption, float y,
                         engine::Text*& value) {
    Label(rows, buttonName + "Label", caption, 56, {-140, y - 6}, {520, 110}, kInk).align = engine::HAlign::Left;
    engine::Button& button = SpriteButton(rows, buttonName, art::kButtonBlue, {250, y}, kValueSize);
    value = &Label(button.GetNode(), "Value", "", 54, {0, -8}, {200, 100});
    return button;
}

void ShowValue(engine::Button* button, engine::Text* text, const std::string& value, const char* sprite) {
    if (text) text->text = value;
    if (!button) return;
    if (auto* face = button->GetNode().GetComponent<engine::Image>()) face->sprite = sprite;
}

}  // namespace

std::string PourSpeedText(float speed) {
    const float tenths = std::round(speed * 10);
    const int whole = static_cast<int>(tenths) / 10, tenth = static_cast<int>(tenths) % 10;
    return std::to_string(whole) + (tenth ? "." + std::to_string(tenth) : "") + "x";
}

void MotionRows::Init() {
    if (btnReducedMotion) btnReducedMotion->AddListener([this] { OnReducedMotionClick(); });
    if (btnPourSpeed) btnPourSpeed->AddListener([this] { OnPourSpeedClick(); });
    ShowRecord();
}

void MotionRows::ShowRecord() {
    const auto& player = Player();
    ShowValue(btnReducedMotion, txtReducedMotion, player.isReducedMotion ? "On" : "Off",
              player.isReducedMotion ? art::kButtonGreen : art::kButtonGrey);
    ShowValue(btnPourSpeed, txtPourSpeed, PourSpeedText(player.PourSpeed()),
              player.PourSpeed() > 1 ? art::kButtonOrange : art::kButtonBlue);
}

void MotionRows::OnReducedMotionClick() {
    Player().SetReducedMotion();
    ShowRecord();
    end_screen::PlayClick();
}

void MotionRows::OnPourSpeedClick() {
    Player().CyclePourSpeed();
    ShowRecord();
    end_screen::PlayClick();
}

MotionRows& BuildMotionRows(engine::Node& parent, float firstY) {
    engine::Node& node = Place(parent, "MotionRows", {0, 0}, parent.transform.sizeDelta);
    auto& rows = node.AddComponent<MotionRows>();
    rows.btnReducedMotion = &ValueRow(node, "BtnReducedMotion", "Reduced motion", firstY, rows.txtReducedMotion);
    rows.btnPourSpeed = &ValueRow(node, "BtnPourSpeed", "Pour speed", firstY + kMotionRowStep, rows.txtPourSpeed);
    rows.Init();
    return rows;
}

}  // namespace meta::settings
