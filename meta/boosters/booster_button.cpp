/*
 * Takes one tile from the player's stock to the effect in the game. Init reads the player's record
 * and the shop config and redraws the tile; a tap then ends in a refusal, the purchase popup, a
 * skill used at once or a booster marked for later, which ChangeValue spends. The stock lives in
 * the player's record and numberBooster is a copy made by Init, so a used skill runs Init again to
 * show the new count. The game is reached through hooks.
 */
#include "meta/boosters/booster_button.h"

#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "meta/boosters/booster_stock.h"
#include "view/shell/count_texts.h"

namespace meta {

namespace {

using game::core::Pool;
using game::core::TypeBooster;

game::core::PlayerSecret& Player() { return Pool::Get<game::core::PlayerSecret>(); }
const game::core::BoosterData& Data() { return Pool::Get<game::core::GameConfig>().shopData.boosterData; }

void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void BoosterButton::Wire() {
    if (toggle) toggle->onValueChanged = [this](bool on) { SelectBooster(on); };
}

// For AddTube this also clears the flag that ChangeValue sets, so running it again after the
// booster was spent takes the paid tube away.
void BoosterButton::Init(TypeBooster type) {
    typeBooster = type;
    isSelect = false;
    if (toggle) toggle->SetOn(false, false);
    Show(check, false);
    if (txtnumberbooster) txtnumberbooster->text = "x0";
    // A new choice of the extra tube is made for every level.
    if (type == TypeBooster::AddTube) Player().isAddOneTube = false;
    const game::core::Booster* entry = boosters::Entry(Data(), type);
    GetNode().SetActive(entry != nullptr);
    if (!entry) return;
    const bool skill = boosters::IsSkill(type);
    numberBooster = *boosters::Stock(Player(), type);
    const int index = boosters::EntryIndex(type);
    const auto& skillSprites = Data().spSkillPlay;
    // A skill past the end of the play-screen sprite list, such as index 2 in a list of 2, uses
    // the sprites of its shop entry.
    const game::core::StateSprite& sprites = skill && index < static_cast<int>(skillSprites.size())
                                                 ? skillSprites[static_cast<std::size_t>(index)]
                                                 : entry->stateSprite;
    spShopItem = sprites.spEnable;
    // The stored level is one below the shown one: with 4 stored, a booster unlocked at level 5 is
    // open, since 5 < 5 is false.
    const int shownLevel = Player().level + 1;
    isLock = shownLevel < entry->levelUnlock;
    if (isLock) {
        if (txtnumberLevelUnlock) txtnumberLevelUnlock->text = "Level " + std::to_string(entry->levelUnlock);
        if (imgBooster) imgBooster->sprite = skill ? Data().spLockGamePlay : Data().spLock;
        if (bgNumber) bgNumber->GetNode().SetActive(false);
        Show(notiAdd, false);
    } else {
        if (txtnumberLevelUnlock) txtnumberLevelUnlock->text = "";
        if (bgNumber) {
            bgNumber->GetNode().SetActive(numberBooster > 0);
            bgNumber->interactable = numberBooster > 0;
        }
        if (imgBooster) imgBooster->sprite = numberBooster > 0 ? sprites.spEnable : sprites.spDisable;
        if (txtnumberbooster && numberBooster > 0) txtnumberbooster->text = view::CountText(numberBooster);
        Show(notiAdd, numberBooster <= 0);
    }
}

void BoosterButton::SelectBooster(bool select) {
    const bool skill = boosters::IsSkill(typeBooster);
    // Comes before the stock test, so a locked tile with no stock does not open the purchase
    // popup. The click lock holds back skills only.
    if (isLock || (skill && hooks.isClickLocked && hooks.isClickLocked())) {
        if (toggle) toggle->SetOn(false, false);
        return;
    }
    if (numberBooster <= 0) {
        if (toggle) toggle->SetOn(false, false);
        Show(check, false);
        if (!skill && hooks.hideBoosterPopup) hooks.hideBoosterPopup();
        if (hooks.openBuyItem) hooks.openBuyItem(typeBooster, spShopItem);
        return;
    }
    switch (typeBooster) {
        case TypeBooster::Undo:
            // Nothing to take back costs nothing.
            if (hooks.undo && hooks.undo()) boosters::TakeOne(Player(), typeBooster);
            // Runs even when nothing was undone, because the tap has flipped the toggle and Init
            // sets it back.
            Init(typeBooster);
            return;
        case TypeBooster::Freeze: {
            Push(boosters::UseEventName(typeBooster));
            Sound("skill");
            boosters::TakeOne(Player(), typeBooster);
            Init(typeBooster);
            const game::core::Booster* entry = boosters::Entry(Data(), typeBooster);
            if (hooks.freezeClock && entry) hooks.freezeClock(static_cast<float>(entry->value));
            return;
        }
        case TypeBooster::Shuffle: UseShuffle(); return;
        default:
            isSelect = select;
            Show(check, select);
            Sound("select");
            return;
    }
}

void BoosterButton::UseShuffle() {
    Sound("skillClick");
    auto& player = Player();
    // Counting from 0, the first two uses show the tutorial and raise the number to 2, which ends
    // it.
    if (player.numberTutShuffle <= 1) {
        player.numberTutShuffle += 1;
        if (hooks.showShuffleTutorial) hooks.showShuffleTutorial();
    }
    if (toggle) toggle->SetOn(false, false);
    // Marks the tile busy, so a second tap during the pick is refused; Init later works out the
    // real lock again.
    isLock = true;
    if (hooks.holdClock) hooks.holdClock(true);
    if (!hooks.pickShuffleTube) return;
    // The charge is taken when a tube was re-mixed: a pick that finds
    // nothing to shuffle costs nothing.
    hooks.pickShuffleTube([this, alive = std::weak_ptr<bool>(m_Alive)](bool isShuffle, float effectSeconds) {
        // The pick may end after the tile is destroyed, and then none of its members may be
        // touched.
        if (alive.expired()) return;
        if (isShuffle) {
            Push(boosters::UseEventName(TypeBooster::Shuffle));
            boosters::TakeOne(Player(), TypeBooster::Shuffle);
        }
        const auto done = [this, alive] {
            if (alive.expired()) return;
            Init(TypeBooster::Shuffle);
            if (hooks.holdClock) hooks.holdClock(false);
        };
        if (!isShuffle || !IsActive()) {
            done();
            return;
        }
        // The wait and the callback are passed as parameters, which a coroutine copies into its
        // frame; captures would be lost with the temporary lambda when this statement ends. An
        // effect of 1.5 seconds waits 2.5.
        StartRoutine([](float wait, std::function<void()> then) -> engine::Routine {
            co_await engine::Seconds{wait};
            then();
        }(effectSeconds + 1, done));
    });
}

void BoosterButton::ChangeValue() {
    if (!isSelect || numberBooster <= 0 || isLock) return;
    auto& player = Player();
    // The charge comes first, so a booster that could not be taken has no effect.
    if (!boosters::TakeOne(player, typeBooster)) return;
    const game::core::Booster* entry = boosters::Entry(Data(), typeBooster);
    const int value = entry ? entry->value : 0;
    switch (typeBooster) {
        case TypeBooster::AddTube: player.isAddOneTube = true; break;
        case TypeBooster::Clock: Pool::Get<game::core::Tarn::Game>().timeBonusTotal += static_cast<float>(value); break;
        case TypeBooster::Step:
            if (hooks.addLevelMoves) hooks.addLevelMoves(value);
            break;
        default: return;
    }
    Push(boosters::UseEventName(typeBooster));
    // A second call then stops at the first test and does not spend another.
    isSelect = false;
}

}  // namespace meta
