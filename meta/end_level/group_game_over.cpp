/*
 * Runs the level-gift end screen from its opening to its closing. StartEffect resets the state of
 * one showing, raises the banner, holds the buttons back for a moment and has SetGiftGroup advance
 * the gift and pay a win's coins. The player then leaves through OnNextClick, or first takes the
 * gift through OnAdsGiftClick, whose reward arrives later by callback. m_GiftOnOffer and m_Showing
 * tie that late answer to the showing that asked for it. Money goes through the game controller,
 * while gift progress and skins live in the player record.
 */
#include "meta/end_level/group_game_over.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"
#include "game/play/game_controller.h"
#include "meta/end_level/end_screen_actions.h"
#include "meta/end_level/group_game_over_win_lose.h"
#include "meta/end_level/group_level_gift_progress.h"
#include "meta/end_level/par_line.h"
#include "puzzle/random_utils.h"
#include "services/controller/services_controller.h"
#include "view/shell/count_texts.h"
#include "view/skins/game_resources.h"

namespace meta {

using game::core::Pool;

const std::array<const char*, 6> GroupGameOver::TextWinBonus = {"You've done well", "Cool",  "Bravo",
                                                                "Awesome!",         "Great", "Nicely Done!"};

namespace {

game::core::Tarn::Game& Switches() { return Pool::Get<game::core::Tarn::Game>(); }
game::core::PlayerSecret& Player() { return Pool::Get<game::core::PlayerSecret>(); }

int TubeSkinCount() { return static_cast<int>(Pool::Get<view::GameResources>().listTube.size()); }

// Skins are numbered from 0 to the count less one, and each number must be in the owned list. A
// missing list counts as owning nothing.
bool OwnsEveryTubeSkin() {
    const auto& owned = Player().unlockedTube;
    for (int skin = 0; skin < TubeSkinCount(); ++skin)
        if (!owned || std::find(owned->begin(), owned->end(), skin) == owned->end()) return false;
    return true;
}

}  // namespace

// Worked out afresh at each call, so the label and the reward both follow the skins owned at that
// moment.
bool GroupGameOver::IsGiftPaidInCoins() { return Switches().isHaveNewShopTab && OwnsEveryTubeSkin(); }

void GroupGameOver::StartEffect(bool isWin) {
    // A new number makes any ad answer still pending from an earlier showing stale.
    ++m_Showing;
    m_IsNextDone = false;
    m_IsClosing = false;
    m_GiftOnOffer = false;
    m_IsWin = isWin;
    // Kept for the whole showing, because the player's level moves on once the win is counted,
    // while the title and the gift analytics must name the level played.
    m_ShownLevel = Player().LevelName();
    Show();
    // Before the controller counts the level as won: the level played.
    end_screen::PushAnalytics(isWin ? "GameOverWin" : "GameOver");
    if (buttonGroup) buttonGroup->SetActive(false);
    if (textLevel) textLevel->text = "LEVEL " + std::to_string(m_ShownLevel) + " FINISHED!";
    // The game controller fills it in for a level with a proven par.
    if (parLine) parLine->Hide();

    const bool isBanner = Switches().gameOverScreenVersion == 1;
    if (gameOverWinLose) {
        gameOverWinLose->GetNode().SetActive(isBanner);
        if (isBanner) {
            if (gameOverWinLose->textWinLost) {
                const auto at = static_cast<std::size_t>(
                    puzzle::RandomHelper::Range(0, static_cast<int>(TextWinBonus.size())));
                // The drawn index matters only for a win; a loss has its one fixed title.
                gameOverWinLose->textWinLost->text = isWin ? TextWinBonus[at] : "GAME OVER";
            }
            gameOverWinLose->ShowTween();
        }
    }

    // A delay left from an earlier showing would bring the buttons back too soon.
    if (m_ButtonDelay) m_ButtonDelay->Kill(false);
    m_ButtonDelay.reset();
    if (engine::Scene* scene = GetScene()) {
        m_ButtonDelay = scene->Tweens().NewSequence();
        m_ButtonDelay->AppendInterval(kButtonDelaySeconds).AppendCallback([this] { ShowGroupButton(); });
        m_ButtonDelay->SetLink(GetNode());
    } else {
        // Without a scene there are no tweens to wait on, so the buttons come at once.
        ShowGroupButton();
    }
    // Runs right away, while the button group is still hidden, so the buttons already have their
    // final look when the delay ends.
    SetGiftGroup();
}

void GroupGameOver::ShowGroupButton() {
    if (buttonGroup) buttonGroup->SetActive(true);
}

// Progress must be added before ShowBtn, which tests whether the gift is full and uses it up. With
// the gift feature off, no progress is added and no level coins are paid here.
void GroupGameOver::SetGiftGroup() {
    if (!Switches().isHaveLevelGift) {
        if (levelGiftProgress) levelGiftProgress->GetNode().SetActive(false);
        ShowBtn();
        return;
    }
    if (levelGiftProgress) {
        levelGiftProgress->GetNode().SetActive(true);
        levelGiftProgress->SetShadowFill();
    }
    ShowBtn();
    const bool isNewShopTab = Switches().isHaveNewShopTab;
    if (levelGiftProgress && levelGiftProgress->textMoney)
        levelGiftProgress->textMoney->GetNode().SetActive(isNewShopTab);
    // Only a win pays; its coins are stored at once, before the player
    // goes on (or closes the game here).
    moneyLevelGift = 0;
    if (isNewShopTab && m_IsWin) {
        const engine::Vec2 range = Pool::Get<game::core::GameConfig>().moneyEachLevelRange;
        // The bounds lose their fractions before the draw: a range of 10.5 to 20.9 is drawn as 10
        // to 20.
        moneyLevelGift = puzzle::RandomHelper::Range(static_cast<int>(range.x), static_cast<int>(range.y));
        ShowMoney();
        PayCoins(moneyLevelGift);
    }
    if (textGetGift) textGetGift->text = IsGiftPaidInCoins() ? kGiftLabelAllOwned : kGiftLabel;
}

void GroupGameOver::PayCoins(std::int64_t coins) {
    if (auto* controller = game::core::Controllers::Get<game::play::GameController>())
        controller->PayLevelCoins(coins);
    else
        engine::log::Warn("Level gift: no game controller to pay {} coins", coins);
}

void GroupGameOver::ShowMoney() {
    if (levelGiftProgress && levelGiftProgress->textMoney)
        levelGiftProgress->textMoney->text = view::GainText(moneyLevelGift) + " <sprite name=coin>";
}

void GroupGameOver::ShowButtonGetGift() {
    if (buttonGetGift) buttonGetGift->GetNode().SetActive(true);
}

// Not a plain refresh: the check behind it resets a full gift, so a second call withdraws the
// offer unless progress has filled up again.
void GroupGameOver::ShowBtn() {
    const bool showGift = levelGiftProgress ? levelGiftProgress->CheckShowBtnGift(buttonGetGift) : false;
    m_GiftOnOffer = showGift;
    SetBtnNextSkin(showGift);
}

void GroupGameOver::SetBtnNextSkin(bool showGift) {
    if (!buttonNext) return;
    engine::Node& next = buttonNext->GetNode();
    // With a gift on offer, next steps back behind the gift button.
    if (auto* image = next.GetComponent<engine::Image>())
        image->sprite = showGift ? btnNextSkinWithGift : btnNextSkinNormal;
    if (textNext) {
        textNext->color = showGift ? btnNextTextColorWithGift : btnNextTextColorNormal;
        textNext->fontSize = showGift ? btnNextFontWithGift : btnNextFontNormal;
    }
    const bool isTapToContinue = Switches().gameOverScreenVersion == 2;
    // Without a gift to lose, a tap anywhere goes on.
    if (engine::Node* tapArea = next.Find(kFullScreenTapName)) tapArea->SetActive(isTapToContinue && !showGift);
    // The label is tested again only here, since the tap area above must be set even for a button
    // without a label.
    if (!textNext) return;
    if (isTapToContinue)
        textNext->text = showGift ? "Lose Gift" : "Tap to continue";
    else
        textNext->text = "Next";
}

// Only asks for the ad; the gift is given in the callback. The offer stays open meanwhile, so an
// ad that brings no reward can be tried again.
void GroupGameOver::OnAdsGiftClick() {
    if (!m_GiftOnOffer) return;
    auto* services = game::core::Controllers::Get<services::ServicesController>();
    if (!services) {
        engine::log::Warn("Level gift: no services controller, no rewarded ad to show");
        return;
    }
    // The callback holds a bare pointer to this screen, so it must test the life token before it
    // reads any member.
    const std::weak_ptr<void> life = GetNode().LifeToken();
    const int showing = m_Showing;
    services->ShowRewardAds([this, life, showing] {
        // The answer may come after the player went on, or twice for two taps.
        if (life.expired() || showing != m_Showing || !m_GiftOnOffer) return;
        OnGiftRewarded();
    });
}

void GroupGameOver::OnGiftRewarded() {
    // Closed before anything is paid, so a second answer finds no offer.
    m_GiftOnOffer = false;
    auto& player = Player();
    int tube = -1;
    if (IsGiftPaidInCoins()) {
        // The level's coins were already paid when the screen opened, so only the difference is
        // due: 12 becomes 120, and 108 more are paid.
        const std::int64_t before = moneyLevelGift;
        moneyLevelGift *= kAllSkinsOwnedFactor;
        PayCoins(moneyLevelGift - before);
        ShowMoney();
        if (buttonGetGift) buttonGetGift->GetNode().SetActive(false);
        SetBtnNextSkin(false);
    } else {
        player.ChangeTubeId(TubeSkinCount(), Switches().isHaveNewShopTab);
        // The full gift was used up when it was offered, so this check takes the gift button away
        // and gives next its normal look.
        ShowBtn();
        tube = player.currentTubeType;
        if (levelGiftProgress) levelGiftProgress->ShowTube(tube);
    }
    // A tube of -1 reports a gift paid in coins.
    if (auto* services = game::core::Controllers::Get<services::ServicesController>())
        services->PushEvent(kGiftAnalyticsEvent, 1,
                            {{"level", m_ShownLevel}, {"tube", tube}, {"gold", moneyLevelGift}});
}

void GroupGameOver::OnNextClick() {
    // A second tap while the screen closes would skip a level and pay twice.
    if (m_IsNextDone || !IsShown()) return;
    // Set before the controller is called, since starting the next level may come back into this
    // screen. Dropping the offer also makes an ad answer that is still on its way count for
    // nothing.
    m_IsNextDone = true;
    m_GiftOnOffer = false;
    if (auto* controller = game::core::Controllers::Get<game::play::GameController>())
        controller->OnClickNextButton();
    else
        engine::log::Warn("Level gift: no game controller to go on with");
    Hide();
}

void GroupGameOver::Hide() {
    // The next level's start closes the screen too; one closing is enough.
    if (m_IsClosing || !IsShown()) return;
    // Stays set until the next StartEffect. The button delay is stopped as well, or it could
    // switch the buttons on while the screen closes.
    m_IsClosing = true;
    if (m_ButtonDelay) m_ButtonDelay->Kill(false);
    m_ButtonDelay.reset();
    view::BasePopup::Hide();
}

}  // namespace meta
