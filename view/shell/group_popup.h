#pragma once

#include <vector>

#include "game/core/events/base_behaviour.h"
#include "engine/render/text.h"
#include "view/shell/base_popup.h"

namespace view {

// The popup layer. Popups are found among its descendants (inactive ones
// included) on first use and kept.
class GroupPopup : public engine::ComponentOf<GroupPopup, game::core::BaseBehaviour> {
public:
    // The first popup of type T, or null.
    template <class T>
    T* Popup() {
        return SingleGetChild<T>(true);
    }
    // Every popup below the layer, built once.
    const std::vector<BasePopup*>& ListPopup();

private:
    std::vector<BasePopup*> m_ListPopup;
    bool m_Listed = false;
};

// The coin bar over the menu and the play screen.
class CoinBarUI : public engine::ComponentOf<CoinBarUI> {
public:
    engine::Button* btnBar = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Image* coinIcon = nullptr;

    void SetTextCoin(long long money);
    void SetActive(bool isActive);
};

}  // namespace view
