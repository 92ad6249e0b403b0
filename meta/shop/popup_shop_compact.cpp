/*
 * Runs the small coin shop popup: it opens with the main offers, uncovers the secondary ones on
 * request and runs the queued close actions after it hides. Money events keep the coin label
 * current; no coins are paid here. Widgets have to be assigned before Init, which skips the
 * buttons that are null.
 */
#include "meta/shop/popup_shop_compact.h"

#include "engine/scene/node.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "meta/end_level/end_screen_actions.h"
#include "services/controller/services_controller.h"

namespace meta {

void PopupShopCompact::Init() {
    if (buttonClose)
        buttonClose->AddListener([this] {
            end_screen::PlayClick();
            Hide();
        });
    if (btnMoreOffers)
        btnMoreOffers->AddListener([this] {
            end_screen::PlayClick();
            MoreOffers();
        });
}

void PopupShopCompact::Show() {
    view::BasePopup::Show();
    // Undoes an earlier MoreOffers, so each opening starts with the secondary rows folded away.
    if (btnMoreOffers) btnMoreOffers->GetNode().SetActive(true);
    ShowPurse(game::core::Pool::Get<game::core::PlayerSecret>().money);
    for (const Offer& offer : offers)
        if (offer.row) offer.row->SetActive(!offer.isSecondary);
    if (services::ServicesController* services = end_screen::Services())
        services->SetActiveBanner(game::core::AdsEnum::BANNER_BOTTOM, false);
}

void PopupShopCompact::MoreOffers() {
    for (const Offer& offer : offers)
        if (offer.row) offer.row->SetActive(true);
    if (btnMoreOffers) btnMoreOffers->GetNode().SetActive(false);
}

void PopupShopCompact::Hide() {
    view::BasePopup::Hide();
    // Taken first: the action may open this shop again with a new one.
    auto action = std::move(actionCallBack);
    // A moved-from std::function is left in an unspecified state, so it is cleared to keep the
    // action one-shot.
    actionCallBack = nullptr;
    if (action) action();
}

void PopupShopCompact::AddAction(std::function<void()> action) {
    if (!action) return;
    if (!actionCallBack) {
        actionCallBack = std::move(action);
        return;
    }
    // Adding A, B and C runs them in that order, as (A, B), then C. Empty actions were turned away
    // above, so neither call can meet an empty function.
    actionCallBack = [first = std::move(actionCallBack), second = std::move(action)] {
        first();
        second();
    };
}

void PopupShopCompact::OnEventRaise(const std::string& gameEvent, const game::core::EventParam& param) {
    if (gameEvent != game::core::EventList::GamePlay::UPDATE_MONEY &&
        gameEvent != game::core::EventList::GamePlay::UPDATE_MONEY_TEXT)
        return;
    const auto coins = param.Get<std::int64_t>(0);
    // An event without an amount falls back to the purse in the record.
    ShowPurse(coins ? *coins : game::core::Pool::Get<game::core::PlayerSecret>().money);
}

void PopupShopCompact::ShowPurse(long long coins) {
    if (txtCoin) txtCoin->text = std::to_string(coins);
}

}  // namespace meta
