/*
 * Gathers the layer's popups once for reuse and updates the coin bar's text and visibility.
 */
#include "view/shell/group_popup.h"

#include <string>

#include "engine/render/text.h"
#include "engine/scene/node.h"

namespace view {

const std::vector<BasePopup*>& GroupPopup::ListPopup() {
    // A flag, not an emptiness test, so a layer without popups is not searched again. Popups added
    // after the first call are not listed.
    if (!m_Listed) {
        m_Listed = true;
        m_ListPopup = GetNode().GetComponentsInChildren<BasePopup>(true);
    }
    return m_ListPopup;
}

void CoinBarUI::SetTextCoin(long long money) {
    if (txtCoin) txtCoin->text = std::to_string(money);
}

void CoinBarUI::SetActive(bool isActive) { GetNode().SetActive(isActive); }

}  // namespace view
