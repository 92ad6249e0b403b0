/*
 * Lays out a category's cells in rows of kColumns and creates them once. InitCells sizes the
 * content with ContentHeight and places each new cell with CellPosition, so the two have to agree
 * on cell size and spacing.
 */
#include "meta/shop/shop_grid.h"

#include <string>

#include "engine/scene/node.h"
#include "meta/shop/shop_tab_item.h"

namespace meta::shop_grid {

namespace {

const char* CategoryName(game::core::ShopItemType type) {
    switch (type) {
        case game::core::ShopItemType::Ball: return "Ball";
        case game::core::ShopItemType::Tube: return "Tube";
        case game::core::ShopItemType::Theme: return "Theme";
        default: return "Gold";
    }
}

}  // namespace

engine::Vec2 CellPosition(int index, float width) {
    const int columnIndex = index % kColumns, rowIndex = index / kColumns;
    const auto column = static_cast<float>(columnIndex), row = static_cast<float>(rowIndex);
    constexpr float columns = kColumns;
    const float used = columns * kCellSize.x + (columns - 1) * kSpacing.x;
    // The width that the columns and the gaps between them leave over is split equally between
    // both sides. Half a cell is added below because the result is the cell's centre.
    const float left = (width - used) / 2;
    return {left + column * (kCellSize.x + kSpacing.x) + kCellSize.x / 2,
            kSpacing.y + row * (kCellSize.y + kSpacing.y) + kCellSize.y / 2};
}

float ContentHeight(int count) {
    // Rounds up, so a part-filled row counts in full: kColumns + 1 items need 2 rows. No items
    // leave just the top spacing.
    const int rowCount = (count + kColumns - 1) / kColumns;
    const auto rows = static_cast<float>(rowCount);
    return kSpacing.y + rows * (kCellSize.y + kSpacing.y);
}

void InitCells(engine::Node& content, ShopItemData& data, int count, const ShopCellFactory& factory,
               const std::function<void(ShopTabItem&)>& onSelect) {
    // Once there are cells the call ends here, so a later count is ignored and no item gets a
    // second cell.
    if (!data.cells.empty() || !factory) return;
    const float width = content.transform.sizeDelta.x;
    content.transform.sizeDelta.y = ContentHeight(count);
    for (int i = 0; i < count; ++i) {
        ShopTabItem& cell = factory(content);
        engine::Node& node = cell.GetNode();
        node.SetName(std::string("Item") + CategoryName(data.type) + std::to_string(i));
        node.transform.anchorMin = node.transform.anchorMax = {0, 0};
        node.transform.sizeDelta = kCellSize;
        node.transform.anchoredPosition = CellPosition(i, width);
        cell.onSelect = onSelect;
        cell.Init();
        cell.SetItemContent(data.type, i);
        data.cells.push_back(&cell);
    }
}

}  // namespace meta::shop_grid
