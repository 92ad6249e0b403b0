#pragma once

#include <functional>

#include <string>

#include "engine/core/math.h"

namespace engine {
class Node;
class ScrollView;
}  // namespace engine

namespace meta {

class EffectReceiveItem;
class ShopTab;
class PopupShopTab;
class ShopTabItem;
class ShopTabItemContent;
struct ShopConfig;

// One empty shop cell under `parent`: the cell card, the item's picture,
// the lock, the selection frame and the tick.
ShopTabItem& BuildShopTabItem(engine::Node& parent);
// An item's picture filling a `size` box under `parent`.
ShopTabItemContent& BuildItemContent(engine::Node& parent, const std::string& name, engine::Vec2 size);

// A tab button of the shops, `size` wide and tall, centred at x: its
// selected and unselected pills, an icon and a caption.
ShopTab& BuildShopTab(engine::Node& parent, const std::string& name, float x, engine::Vec2 size, const char* icon,
                      const std::string& caption);
// A clipped, draggable area whose "Content" node (top-left anchored, y
// down) holds what scrolls.
engine::ScrollView& BuildScrollArea(engine::Node& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size);

// The popup shop under `parent` (the shell's popup layer), hidden until
// shown; `screenSize` gives the window's size in pixels.
PopupShopTab& BuildPopupShopTab(engine::Node& parent, std::function<engine::Vec2()> screenSize);
// The item reveal under `parent` (the shell's effect layer), hidden.
EffectReceiveItem& BuildEffectReceiveItem(engine::Node& parent, const ShopConfig& config);

}  // namespace meta
