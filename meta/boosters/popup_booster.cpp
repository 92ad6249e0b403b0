/*
 * Shows the screen before a level and sets its two booster tiles from the level's mode. Each
 * showing goes through InitBooster, so the level number and the tiles follow the current record.
 * Pressing play hides the popup, lets the tiles apply their choice and then runs the start action
 * kept from the last Show that supplied one.
 */
#include "meta/boosters/popup_booster.h"

#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "meta/boosters/booster_button.h"
#include "meta/boosters/booster_stock.h"
#include "view/shell/count_texts.h"

namespace meta {

using game::core::TypeBooster;

void PopupBooster::Init() {
    if (btnPlay) btnPlay->AddListener([this] { PlayGame(); });
}

void PopupBooster::Show(std::function<void()> onPlay) {
    // An empty action must not overwrite the stored one, or the play button would no longer start
    // the level.
    if (onPlay) m_OnPlay = std::move(onPlay);
    Show();
}

void PopupBooster::Show() {
    view::BasePopup::Show();
    InitBooster();
}

void PopupBooster::InitBooster() {
    game::core::Pool::Get<game::core::Tarn::Game>().timeBonusTotal = 0;
    // The record counts levels from zero, so level 0 reads "Level 1".
    const int shown = game::core::Pool::Get<game::core::PlayerSecret>().level + 1;
    if (txtLevel) txtLevel->text = "Level " + std::to_string(shown);
    const game::core::ModeGame mode = hooks.mode ? hooks.mode() : game::core::ModeGame::Normal;
    if (booster01) booster01->Init(TypeBooster::AddTube);
    // Normal play has neither a clock nor a move limit to add to.
    const TypeBooster second = mode == game::core::ModeGame::Move   ? TypeBooster::Step
                               : mode == game::core::ModeGame::Time ? TypeBooster::Clock
                                                                    : TypeBooster::None;
    if (booster02) booster02->Init(second);
    const auto& data = game::core::Pool::Get<game::core::GameConfig>().shopData.boosterData;
    if (txtBooster01) txtBooster01->text = "Extra tube";
    if (txtBooster02) {
        // Null for None, which hides the second caption in normal play, and also when the entry
        // isn't configured.
        const game::core::Booster* entry = boosters::Entry(data, second);
        txtBooster02->GetNode().SetActive(entry != nullptr);
        if (entry)
            txtBooster02->text = view::GainText(entry->value) + (second == TypeBooster::Step ? " moves" : " seconds");
    }
}

PopupBooster& PopupBooster::OffClose(bool isOff) {
    if (buttonClose) buttonClose->GetNode().SetActive(!isOff);
    return *this;
}

void PopupBooster::PlayGame() {
    if (hooks.playClick) hooks.playClick();
    Hide();
    // The tiles apply their boosters before m_OnPlay, so the level starts with them already
    // counted. An inactive second tile is skipped.
    if (booster01) booster01->ChangeValue();
    if (booster02 && booster02->GetNode().ActiveSelf()) booster02->ChangeValue();
    if (m_OnPlay) m_OnPlay();
    if (hooks.showBanner) hooks.showBanner();
}

}  // namespace meta
