#pragma once

namespace engine {
class Node;
}

namespace meta {

class PopupShopCompact;
struct ShopConfig;

// The compact coin shop under `parent` (the shell's popup layer), hidden
// until shown.
PopupShopCompact& BuildPopupShopCompact(engine::Node& parent, const ShopConfig& config);

}  // namespace meta
