#pragma once

#include <vector>

#include "meta/shop/popup_shop_compact.h"

namespace engine {
class Node;
}

namespace meta {

struct ShopConfig;

// The coin offers, one row each, stacked downwards from `top` under
// `parent`: the free gift, coins for an ad and, marked secondary, the bonus
// ad. Each row's button pays through the game's coin events.
std::vector<PopupShopCompact::Offer> BuildCoinOffers(engine::Node& parent, const ShopConfig& config, float top);

}  // namespace meta
