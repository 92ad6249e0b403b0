#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/input/widgets.h"
#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "view/shell/base_popup.h"

namespace meta {

class GroupGameOverWinLose;
class GroupLevelGiftProgress;
class ParLine;

// The level-gift end screen: a banner, the level gift's progress with the
// level's coins, and the buttons to open a full gift (behind a rewarded ad)
// and to go on. Going on runs the next level after a win or the same level
// again after a loss, and then pays the coins.
class GroupGameOver : public engine::ComponentOf<GroupGameOver, view::BasePopup> {
public:
    static constexpr double kButtonDelaySeconds = 0.5;
    static constexpr std::int64_t kAllSkinsOwnedFactor = 10;
    static constexpr const char* kFullScreenTapName = "ImageClickFullScreen";
    static constexpr const char* kGiftAnalyticsEvent = "show_reward_ad_gift_box";
    static constexpr const char* kGiftLabel = "Open Gift";
    static constexpr const char* kGiftLabelAllOwned = "x10 Gold";
    static const std::array<const char*, 6> TextWinBonus;

    GroupGameOverWinLose* gameOverWinLose = nullptr;
    GroupLevelGiftProgress* levelGiftProgress = nullptr;
    engine::Node* buttonGroup = nullptr;
    engine::Button* buttonNext = nullptr;
    engine::Button* buttonGetGift = nullptr;
    engine::Text* textNext = nullptr;     // the next button's label
    engine::Text* textGetGift = nullptr;  // the gift button's label
    // The next button's look while no gift is on offer, and while one is
    // (then it steps back behind the gift button). The font is its size.
    std::string btnNextSkinNormal;
    engine::Color btnNextTextColorNormal{1, 1, 1, 1};
    float btnNextFontNormal = 64;
    std::string btnNextSkinWithGift;
    engine::Color btnNextTextColorWithGift{1, 1, 1, 1};
    float btnNextFontWithGift = 52;
    engine::Text* textLevel = nullptr;  // optional
    ParLine* parLine = nullptr;         // optional
    std::int64_t moneyLevelGift = 0;

    void StartEffect(bool isWin);
    // The coins of the level just won, through the game controller.
    static void PayCoins(std::int64_t coins);
    void SetGiftGroup();
    void ShowGroupButton();
    void ShowButtonGetGift();
    void ShowBtn();
    void SetBtnNextSkin(bool showGift);
    void OnAdsGiftClick();
    // The next button: once per showing of the screen.
    void OnNextClick();

    void Hide() override;

    bool IsGiftOnOffer() const { return m_GiftOnOffer; }

private:
    // Every tube skin is owned and the newer shop tab is on: the gift pays
    // coins instead of a skin.
    static bool IsGiftPaidInCoins();
    void ShowMoney();
    void OnGiftRewarded();

    engine::SequencePtr m_ButtonDelay;
    bool m_GiftOnOffer = false;
    bool m_IsNextDone = false;
    bool m_IsClosing = false;
    bool m_IsWin = false;
    int m_ShownLevel = 0;
    int m_Showing = 0;  // counts showings, so a late ad answer knows its screen
};

}  // namespace meta
