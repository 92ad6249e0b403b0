/*
 * Sells one pack of a booster or skill for coins. Init must run before BuyBooster, as it stores
 * the type and price that the purchase uses. With enough coins the pack goes into the player's
 * stock and the popup closes; with too few the shop opens, and the popup is priced again on the
 * way back. Hide decides where the player returns to, so a purchase leads to the same place as any
 * other call to it.
 */
#include "meta/boosters/popup_buy_item.h"

#include "engine/scene/node.h"
#include "game/core/config/game_config.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "meta/boosters/booster_stock.h"
#include "meta/end_level/end_screen_actions.h"
#include "view/shell/count_texts.h"

namespace meta {

namespace {

using game::core::Pool;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kShort{1, 0.35f, 0.35f, 1};

game::core::PlayerSecret& Player() { return Pool::Get<game::core::PlayerSecret>(); }

}  // namespace

void PopupBuyItem::Wire() {
    if (btnBuy) btnBuy->AddListener([this] { BuyBooster(); });
}

void PopupBuyItem::Init(const std::string& sprite, game::core::TypeBooster type) {
    typeBooster = type;
    if (iconItem) iconItem->sprite = sprite;
    if (txtTitle) txtTitle->text = boosters::IsSkill(type) ? "Buy Skill" : "Buy Booster";
    const game::core::Booster* entry = boosters::Entry(Pool::Get<game::core::GameConfig>().shopData.boosterData, type);
    // A type without an entry shows price 0 and pack 0, and BuyBooster then refuses it.
    priceItem = entry ? entry->price : 0;
    // Having exactly the price is enough: with a price of 100, 99 coins turn the texts red and 100
    // leave them white.
    const bool isShort = Player().money < priceItem;
    if (txtCoin) {
        txtCoin->text = "<sprite name=coin> " + std::to_string(priceItem);
        txtCoin->color = isShort ? kShort : kWhite;
    }
    if (txtbtnBuy) txtbtnBuy->color = isShort ? kShort : kWhite;
    if (txtNumberItem) txtNumberItem->text = view::CountText(entry ? entry->pack : 0);
}

void PopupBuyItem::BuyBooster() {
    const game::core::Booster* entry = boosters::Entry(Pool::Get<game::core::GameConfig>().shopData.boosterData,
                                                       typeBooster);
    if (!entry) return;
    if (Player().money < priceItem) {
        if (hooks.playSound) hooks.playSound("click");
        if (!hooks.openCompactShop) return;
        const bool skill = typeBooster == game::core::TypeBooster::Shuffle ||
                           typeBooster == game::core::TypeBooster::Freeze;
        // The popup isn't hidden here, so it can still be up when the shop closes. Init then runs
        // again with the same sprite and type to refresh the colours.
        hooks.openCompactShop([this, skill] {
            if (skill && hooks.showBanner) hooks.showBanner();
            // Back from the shop: the price may be affordable now.
            if (IsShown()) Init(iconItem ? iconItem->sprite : "", typeBooster);
        });
        return;
    }
    // Writes straight into the record through the pointer from Stock, adding the whole pack at
    // once.
    if (int* stock = boosters::Stock(Player(), typeBooster)) *stock += entry->pack;
    // An empty name means that no event exists for this type, so nothing is sent.
    if (hooks.pushAnalytics && *boosters::BuyEventName(typeBooster))
        hooks.pushAnalytics(boosters::BuyEventName(typeBooster));
    if (hooks.playSound) hooks.playSound("buy");
    end_screen::ChargeMoney(priceItem);
    Hide();
}

void PopupBuyItem::Hide() {
    view::BasePopup::Hide();
    // Skills are spent in play, so the level resumes; for other types the booster popup comes
    // back.
    if (boosters::IsSkill(typeBooster)) {
        if (hooks.resumeLevel) hooks.resumeLevel();
    } else if (hooks.showBoosterPopup) {
        hooks.showBoosterPopup();
    }
}

}  // namespace meta
