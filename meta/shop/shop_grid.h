#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "game/core/config/game_enums.h"

namespace engine {
class Node;
class ScrollView;
}  // namespace engine

namespace meta {

class ShopTabItem;

// Builds one empty cell under a grid's content node; the screens' builder
// supplies it, so each cell is wired to its own nodes.
using ShopCellFactory = std::function<ShopTabItem&(engine::Node& content)>;

// The cells of one category in one shop, made on first refresh and reused.
struct ShopItemData {
    game::core::ShopItemType type = game::core::ShopItemType::Tube;
    std::vector<ShopTabItem*> cells;
};

namespace shop_grid {

inline constexpr int kColumns = 3;
inline constexpr engine::Vec2 kCellSize{230, 290};
inline constexpr engine::Vec2 kSpacing{30, 30};

// Where cell i sits in a content node that is `width` wide (top-left
// anchored, y down), and how tall the content must be for `count` cells.
engine::Vec2 CellPosition(int index, float width);
float ContentHeight(int count);

// Makes the category's cells under the grid's content once (named
// "Item" + category + index, e.g. "ItemTube3"), each pressing `onSelect`.
void InitCells(engine::Node& content, ShopItemData& data, int count, const ShopCellFactory& factory,
               const std::function<void(ShopTabItem&)>& onSelect);

}  // namespace shop_grid

}  // namespace meta
