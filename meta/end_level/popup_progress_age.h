#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "game/core/config/economy_config.h"
#include "game/core/config/game_enums.h"
#include "meta/end_level/group_game_over_win_lose.h"
#include "view/shell/base_popup.h"

namespace meta {

class ParLine;

// The age end screen: the player's "age" grows with the levels played; a
// stage's last level evolves it and offers the stage's reward for a
// rewarded ad. The level's coins are paid as soon as it opens.
class PopupProgressAge : public engine::ComponentOf<PopupProgressAge, view::BasePopup> {
public:
    static constexpr double kFillDelay = 1;
    static constexpr double kFillSeconds = 1;
    static constexpr double kSqueezeSeconds = 0.2;
    static constexpr double kCloseGrowSeconds = 0.5;
    static constexpr int kGoldPackFactor = 10;

    GroupGameOverWinLose* banerDefault = nullptr;
    engine::Node* banerBirthDay = nullptr;
    engine::Node* glowBg = nullptr;
    engine::Image* iconAge = nullptr;
    engine::Image* iconToy = nullptr;
    engine::Slider* progressAge = nullptr;
    engine::Image* progressFill = nullptr;  // the bar's fill
    engine::Button* rewardAge = nullptr;
    engine::Text* txtRatioProgress = nullptr;
    engine::Text* txtCoinLevel = nullptr;
    ParLine* parLine = nullptr;  // optional
    game::core::ShopItemType typeReward = game::core::ShopItemType::GoldPack;
    int coinPerLevel = 0;

    // The item reveal of a shop item just won (type, item id); empty until
    // the shop's reveal exists.
    std::function<void(game::core::ShopItemType, int)> showItemReveal;

    // Connects the buttons and the slider; the builder calls it once.
    void Init();
    void Show() override;
    void LoadData();
    void ShowContent(int valueProgress, bool isEvolve, int indexStage);
    void ValueProgress(float value);
    void GiftReward();
    void Hide() override;

    // The stage the screen shows, -1 when the level is in none.
    int StageIndex() const { return m_Stage; }
    void OnClose();
    void OnClickClose() override { OnClose(); }

private:
    const std::vector<game::core::InfoAge>& Stages() const;
    void SetIcons(const game::core::InfoAge& stage);
    void Evolve(int indexStage);
    void GrowClose();
    void OnRewardClick();
    // A random skin or theme the player does not own yet, unlocked; false
    // when every one is owned.
    bool UnlockTube();
    bool UnlockTheme();
    void KillTweens();

    int m_Stage = -1;
    bool m_IsClosing = false;
    engine::SequencePtr m_Sequence;
    engine::TweenPtr m_CloseTween;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace meta
