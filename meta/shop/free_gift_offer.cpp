/*
 * Hands out free coins and stores the time of the next claim instead of a running timer.
 * SecondsLeft is worked out from that time on each call, and both Claim and the button's look
 * depend on it. Refresh runs every update, so the button comes back without any event.
 */
#include "meta/shop/free_gift_offer.h"

#include <algorithm>

#include "game/core/data/data_service.h"
#include "engine/scene/node.h"
#include "meta/end_level/end_screen_actions.h"
#include "meta/shop/countdown_text.h"
#include "services/controller/services_controller.h"

namespace meta {

void FreeGiftOffer::Init() {
    // Done before the early return, so a repeated Init still updates the look.
    Refresh();
    if (m_Wired || !button) return;
    m_Wired = true;
    button->AddListener([this] {
        end_screen::PlayClick();
        Claim();
    });
}

game::core::IDataService* FreeGiftOffer::Store() const {
    // The services can be absent; NextClaim and Claim then both fall back to m_NextInMemory.
    services::ServicesController* services = end_screen::Services();
    return services ? &services->DataNormal() : nullptr;
}

std::optional<game::core::DateTime> FreeGiftOffer::NextClaim() const {
    if (game::core::IDataService* store = Store()) {
        const std::string text = store->GetString(kNextClaimKey, "");
        // No stored time means no wait, so the first gift is ready at once.
        return text.empty() ? std::nullopt : game::core::DateTime::ParseIso8601(text);
    }
    return m_NextInMemory;
}

double FreeGiftOffer::SecondsLeft() const {
    const auto next = NextClaim();
    if (!next) return 0;
    return std::min<double>(next->SecondsSince(game::core::DateTime::Now()), waitSeconds);
}

bool FreeGiftOffer::Claim() {
    // Checked here too, so a direct call cannot pay during the wait.
    if (!IsReady()) return false;
    const game::core::DateTime next = game::core::DateTime::Now().AddSeconds(waitSeconds);
    // The next time is set before the coins are added.
    if (game::core::IDataService* store = Store())
        store->SetString(kNextClaimKey, next.ToIso8601());
    else
        m_NextInMemory = next;
    end_screen::AddMoney(coins);
    end_screen::PushAnalytics("GoldFree");
    Refresh();
    return true;
}

void FreeGiftOffer::Refresh() {
    const double left = SecondsLeft();
    const bool ready = left <= 0;
    if (button) button->interactable = ready;
    if (imageNormal) imageNormal->GetNode().SetActive(ready);
    if (imageDisable) imageDisable->GetNode().SetActive(!ready);
    if (buttonText) buttonText->text = ready ? kReadyText : CountdownText(left);
}

}  // namespace meta
