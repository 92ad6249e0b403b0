#include "meta/end_level/par_line.h"

#include "engine/scene/node.h"
#include "meta/end_level/end_screen_layout.h"
#include "view/shell/ui_sprites.h"

namespace meta {

namespace {

// Light text on the dark track, which stands out on every panel.
constexpr engine::Color kCaption = engine::Color::Rgb(0xAEB9E0);
constexpr engine::Color kNumbers = engine::Color::Rgb(0xFFFFFF);
constexpr engine::Color kGold = engine::Color::Rgb(0xFFD34D);

}  // namespace

std::string ParLine::MovesText(const game::play::ParOutcome& outcome) {
    return std::to_string(outcome.moves) + " / " + std::to_string(outcome.par);
}

std::string ParLine::RewardText(const game::play::ParOutcome& outcome) {
    return "Par! +" + std::to_string(outcome.rewardCoins) + " <sprite name=coin>";
}

void ParLine::Show(const game::play::ParOutcome& outcome) {
    if (textPar) textPar->text = MovesText(outcome);
    if (textReward) {
        textReward->GetNode().SetActive(outcome.rewardCoins > 0);
        textReward->text = RewardText(outcome);
    }
    GetNode().SetActive(true);
}

void ParLine::Hide() { GetNode().SetActive(false); }

ParLine& BuildParLine(engine::Node& parent, engine::Vec2 at) {
    using end_screen_layout::Label;
    using end_screen_layout::Place;
    engine::Node& node = Place(parent, "ParLine", at, {760, 70});
    node.AddComponent<engine::Image>(end_screen_layout::kWhite, view::ui_sprites::kBarTrack);
    auto& line = node.AddComponent<ParLine>();
    engine::Text& caption = Label(node, "TextParCaption", "MOVES / PAR", 32, {-200, -2}, {300, 70}, kCaption);
    caption.align = engine::HAlign::Left;
    line.textPar = &Label(node, "TextPar", "0 / 0", 50, {0, -4}, {220, 70}, kNumbers);
    line.textReward = &Label(node, "TextParReward", "", 40, {235, -4}, {260, 70}, kGold);
    line.textReward->GetNode().SetActive(false);
    node.SetActive(false);
    return line;
}

}  // namespace meta
