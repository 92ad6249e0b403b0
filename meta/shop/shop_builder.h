#pragma once

#include <functional>

#include "engine/core/math.h"

namespace engine {
class Node;
}

namespace meta {

class EffectReceiveItem;
class PopupShopTab;
class ShopTabItem;
class ShopTabItemContent;
struct ShopConfig;

// One empty shop cell under `parent`: the cell card, the item's picture,
// the lock, the selection frame and the tick.
ShopTabItem& BuildShopTabItem(engine::Node& parent);
// An item's picture filling a `size` box under `parent`.
ShopTabItemContent& BuildItemContent(engine::Node& parent, engine::Vec2 size);

// The popup shop under `parent` (the shell's popup layer), hidden until
// shown; `screenSize` gives the window's size in pixels.
PopupShopTab& BuildPopupShopTab(engine::Node& parent, std::function<engine::Vec2()> screenSize);
// The item reveal under `parent` (the shell's effect layer), hidden.
EffectReceiveItem& BuildEffectReceiveItem(engine::Node& parent, const ShopConfig& config);

}  // namespace meta
