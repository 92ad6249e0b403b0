/*
 * Keeps one tube's layers, top first, along with the layers still being poured into it. A pour is
 * checked with CanPour, measured with CountLiquidOut and booked on the receiver with ExpectPour;
 * ReceiveLayers and ReleaseLayers then change the two stacks.
 */
#include "puzzle/tube_liquids.h"

#include <algorithm>

namespace puzzle {

void TubeLiquids::SetUp(std::vector<int> liquidsTopFirst) {
    m_Liquids = std::move(liquidsTopFirst);
    m_IncomingColor = IsEmpty() ? kNoColor : TopColor();
    m_LayersOnTheWay = 0;
}

// With capacity 4, two layers held and one on its way, one layer of room is left.
int TubeLiquids::FreeRoom() const { return std::max(0, m_Capacity - Count() - m_LayersOnTheWay); }

// For 3, 3, 5, 3 the run is 2: it stops at the first other colour, and the deeper 3 does not
// count.
int TubeLiquids::TopRun() const {
    if (IsEmpty()) {
        return 0;
    }
    const int top = m_Liquids.front();
    const auto end = std::find_if(m_Liquids.begin(), m_Liquids.end(), [top](int c) { return c != top; });
    return static_cast<int>(end - m_Liquids.begin());
}

bool TubeLiquids::IsCanTakeLiquid(int color) const {
    return Count() + m_LayersOnTheWay < m_Capacity && (m_IncomingColor == kNoColor || m_IncomingColor == color);
}

// True for an empty tube: the predicate, and with it back(), is never called on an empty range.
bool TubeLiquids::OneColor() const {
    return std::all_of(m_Liquids.begin(), m_Liquids.end(), [this](int c) { return c == m_Liquids.back(); });
}

void TubeLiquids::ExpectPour(int color, int layers) {
    m_IncomingColor = color;
    m_LayersOnTheWay += layers;
}

void TubeLiquids::ReceiveLayers(int color, int layers) {
    m_Liquids.insert(m_Liquids.begin(), static_cast<std::size_t>(std::max(layers, 0)), color);
    m_LayersOnTheWay = std::max(0, m_LayersOnTheWay - layers);
}

void TubeLiquids::ReleaseLayers(int layers) {
    const auto removed = std::min(static_cast<std::size_t>(std::max(layers, 0)), m_Liquids.size());
    m_Liquids.erase(m_Liquids.begin(), m_Liquids.begin() + static_cast<std::ptrdiff_t>(removed));
    m_IncomingColor = IsEmpty() ? kNoColor : TopColor();
}

bool CanPour(const TubeLiquids& from, const TubeLiquids& to) {
    return &from != &to && !from.IsEmpty() && to.IsCanTakeLiquid(from.TopColor());
}

// Assumes CanPour has accepted the pair, as the one-layer case checks no room. Measure before
// ExpectPour, which takes the same layers out of FreeRoom.
int CountLiquidOut(const TubeLiquids& from, const TubeLiquids& to, const PourOptions& options) {
    if (!options.isPourAllWater || options.isWaterBall) {
        return 1;
    }
    return std::min(from.TopRun(), to.FreeRoom());
}

bool IsLevelWon(std::span<const TubeLiquids> tubes) {
    return std::all_of(tubes.begin(), tubes.end(), [](const TubeLiquids& t) { return t.IsComplete(); });
}

bool IsLevelWon(const LevelData& level, int capacity) {
    std::vector<TubeLiquids> tubes;
    for (const TubeData& data : level.ShownTubes()) {
        tubes.emplace_back(capacity).SetUp(data.liquids);
    }
    return IsLevelWon(tubes);
}

}  // namespace puzzle
