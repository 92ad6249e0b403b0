/*
 * Fills the card with the won item, then brings up the overlay and lets the card's animation
 * decide when claiming is possible. Both start methods differ only in how the content is set and
 * share Open. A claim closes the overlay and uses up onClaimCard, so it has to be set again for
 * each reveal.
 */
#include "meta/shop/effect_receive_item.h"

#include "engine/scene/node.h"
#include "meta/end_level/end_screen_actions.h"
#include "meta/shop/card_base.h"
#include "meta/shop/shop_tab_item.h"

namespace meta {

void EffectReceiveItem::Init() {
    if (m_Wired || !buttonClaim) return;
    m_Wired = true;
    buttonClaim->AddListener([this] {
        end_screen::PlayClick();
        OnClickClaim();
    });
}

bool EffectReceiveItem::IsShowing() const { return GetNode().ActiveSelf(); }

void EffectReceiveItem::StartEffect(game::core::ShopItemType type, int index) {
    if (shopTabItemContent) shopTabItemContent->SetItemContent(type, index);
    Open();
}

void EffectReceiveItem::StartEffectTheme(game::core::ThemeType theme) {
    if (shopTabItemContent) shopTabItemContent->SetItemThemeType(theme);
    Open();
}

void EffectReceiveItem::Open() {
    GetNode().SetAsLastSibling();
    GetNode().SetActive(true);
    // Hidden again on each opening, since the last reveal left them on.
    if (glowEffect) glowEffect->SetActive(false);
    if (buttonClaim) buttonClaim->GetNode().SetActive(false);
    if (!cardEffect) return;
    cardEffect->OpenCard([this] {
        if (glowEffect) glowEffect->SetActive(true);
        if (buttonClaim) buttonClaim->GetNode().SetActive(true);
    });
}

void EffectReceiveItem::OnClickClaim() {
    GetNode().SetActive(false);
    // Taken first: the action may start another reveal.
    auto action = std::move(onClaimCard);
    // Cleared before the call, so an action that sets a new onClaimCard does not lose it.
    onClaimCard = nullptr;
    if (action) action();
}

}  // namespace meta
