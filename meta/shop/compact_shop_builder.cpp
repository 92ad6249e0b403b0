/*
 * Assembles a panel with a purse, three coin offers and two buttons. The widgets are stored in the
 * popup's fields first, then Init runs, and the popup is hidden last. The caller gets a reference
 * to the popup, which lives on its node under the parent.
 */
#include "meta/shop/compact_shop_builder.h"

#include "meta/shop/offers_builder.h"
#include "meta/shop/popup_shop_compact.h"
#include "meta/shop/shop_config.h"
#include "meta/shop/shop_layout.h"
#include "view/shell/ui_sprites.h"

namespace meta {

PopupShopCompact& BuildPopupShopCompact(engine::Node& parent, const ShopConfig& config) {
    using namespace shop_layout;
    namespace art = view::ui_sprites;
    constexpr engine::Vec2 kSize{900, 1100};
    auto& popup = PopupRoot<PopupShopCompact>(parent, "PopupShopCompact", kSize, "Get coins");
    engine::Node& panel = *popup.panel;

    engine::Node& purse = Place(panel, "Purse", {0, -390}, {360, 100});
    purse.AddComponent<engine::Image>(kWhite, art::kCoinBar);
    Picture(purse, "Coin", art::kCoin, {-125, -2}, {86, 86});
    popup.txtCoin = &Label(purse, "TxtCoin", "0", 50, {10, -2}, {200, 90});
    popup.txtCoin->shrinkToFit = true;  // a long purse stays on its bar

    // Rows are 200 apart, so they centre on -190, 10 and 210; the last ends at 300, above the
    // button's top edge at 335.
    popup.offers = BuildCoinOffers(panel, config, -190);
    popup.btnMoreOffers = &CaptionButton(panel, "BtnMoreOffers", art::kButtonOrange, {0, 400}, {480, 130},
                                         "More offers");
    popup.buttonClose = &RoundButton(panel, "ButtonClose", art::kRoundRed, art::kClose, {380, -470}, 110);
    popup.Init();
    popup.GetNode().SetActive(false);
    return popup;
}

}  // namespace meta
