/*
 * Shows how much of the level gift is earned, as a shadow that shrinks while the percentage rises.
 * SetShadowFill adds a random step to the player's progress and animates the change;
 * CheckShowBtnGift, called after it, offers a full gift and resets the progress. ShowTube then
 * swaps the gift for the skin won.
 */
#include "meta/end_level/group_level_gift_progress.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/config/game_config.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "puzzle/random_utils.h"
#include "view/skins/tube_image.h"

namespace meta {

using game::core::Pool;

// Takes the share still in shadow, not the share earned: 0.25 gives "75%".
std::string GroupLevelGiftProgress::GetTxtPercent(float fill) {
    // The share is a float such as 1 - 0.7f = 0.29999998: without the nudge
    // a round 30 % would read 29 %.
    const double earned = (1.0 - static_cast<double>(fill)) * 100.0 + 1e-4;
    return std::to_string(static_cast<int>(std::floor(earned))) + "%";
}

void GroupLevelGiftProgress::SetFill(float fill) {
    if (m_GiftShadow) m_GiftShadow->fillAmount = fill;
    if (m_TxtPercent) m_TxtPercent->text = GetTxtPercent(fill);
}

void GroupLevelGiftProgress::SetShadowFill() {
    if (m_GiftSet) m_GiftSet->SetActive(true);
    if (m_Tube) m_Tube->SetActive(false);
    auto& player = Pool::Get<game::core::PlayerSecret>();
    const auto& config = Pool::Get<game::core::GameConfig>();
    const float from = 1 - player.giftProgressValue;
    SetFill(from);
    const engine::Vec2 range = config.levelProgressAddValue;
    // Stored at once; only the drawing takes time.
    player.AddGiftProgressValue(puzzle::RandomHelper::Range(range.x, range.y));
    const float to = 1 - player.giftProgressValue;
    if (m_FillTween) m_FillTween->Kill(false);
    m_FillTween.reset();
    engine::Scene* scene = GetScene();
    if (!scene) {
        SetFill(to);
        return;
    }
    // Both ends are fixed here, so a reset of the progress right afterwards does not disturb the
    // running fill.
    m_FillTween = scene->Tweens().Float(from, to, kFillSeconds, [this](float fill) { SetFill(fill); });
    m_FillTween->SetLink(GetNode());
}

bool GroupLevelGiftProgress::CheckShowBtnGift(engine::Button* button) {
    auto& player = Pool::Get<game::core::PlayerSecret>();
    // Full means exactly 1, so 0.99 offers nothing yet.
    const bool isFull = player.giftProgressValue == 1.0f;
    if (isFull) player.ResetGiftProgress();
    if (button) button->GetNode().SetActive(isFull);
    return isFull;
}

// Lasts until the next SetShadowFill, which brings the gift back.
void GroupLevelGiftProgress::ShowTube(int tubeType) {
    if (m_GiftSet) m_GiftSet->SetActive(false);
    if (m_Tube) m_Tube->SetActive(true);
    if (tubeImg) tubeImg->SetTubeSkin(tubeType, false);
}

}  // namespace meta
