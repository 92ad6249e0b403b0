#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/widgets.h"
#include "engine/render/text.h"
#include "view/shell/base_popup.h"

namespace meta {

// Opens the compact shop; `onClosed` runs once when the player leaves it.
using OpenCompactShop = std::function<void(std::function<void()> onClosed)>;

// The small coin shop every "not enough coins" path opens: a free gift on a
// waiting time and coins for a rewarded ad, with a bigger ad offer behind
// "More offers". Closing it runs the one-shot close action, so the player
// is back where they came from with the coins shown there.
class PopupShopCompact : public engine::ComponentOf<PopupShopCompact, view::BasePopup> {
public:
    struct Offer {
        engine::Node* row = nullptr;
        bool isSecondary = false;  // shown after "More offers"
    };

    engine::Text* txtCoin = nullptr;
    engine::Button* btnMoreOffers = nullptr;
    std::vector<Offer> offers;
    std::function<void()> actionCallBack;

    // Wires the more-offers button; the builder calls it once.
    void Init();
    void Show() override;
    void Hide() override;
    // Adds to the one-shot close action.
    void AddAction(std::function<void()> action);
    void MoreOffers();
    void OnEventRaise(const std::string& gameEvent, const game::core::EventParam& param) override;

private:
    void ShowPurse(long long coins);
};

}  // namespace meta
