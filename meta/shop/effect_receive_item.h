#pragma once

#include <functional>

#include "engine/input/widgets.h"
#include "engine/scene/component.h"
#include "game/core/config/game_enums.h"

namespace meta {

class CardBase;
class ShopTabItemContent;

// The reveal of an item just won: a card rises, turns over to show the
// item, then a glow and the claim button appear. Claim hides it and runs
// onClaimCard.
class EffectReceiveItem : public engine::ComponentOf<EffectReceiveItem> {
public:
    ShopTabItemContent* shopTabItemContent = nullptr;
    engine::Button* buttonClaim = nullptr;
    CardBase* cardEffect = nullptr;
    engine::Node* glowEffect = nullptr;
    std::function<void()> onClaimCard;

    // Wires the claim button; call once the fields are set.
    void Init();
    // Themes by their position in the shop's list.
    void StartEffect(game::core::ShopItemType type, int index);
    // A theme by its type, listed in the shop or not.
    void StartEffectTheme(game::core::ThemeType theme);
    void OnClickClaim();
    bool IsShowing() const;

private:
    void Open();
    bool m_Wired = false;
};

}  // namespace meta
