/*
 * Holds a puzzle position as plain colour vectors and answers rule questions about it. Each
 * question builds a fresh TubeLiquids from the stored tube, so the vectors stay the only state to
 * keep right. PourFor turns a tap pair into a Pour, and Apply checks that pour again before
 * changing anything. Apply pushes one entry on both m_Steps and m_Log and Undo pops one from both,
 * which keeps the two lists the same length.
 */
#include "puzzle/board.h"

#include <utility>

namespace puzzle {

namespace {

// Tube returns a reference, so the answer for a bad index must outlive the call.
const std::vector<int> kEmptyTube;

}  // namespace

Board::Board(std::vector<std::vector<int>> tubesTopFirst, int capacity)
    : m_Tubes(std::move(tubesTopFirst)), m_Capacity(capacity) {}

Board Board::FromLevel(const LevelData& level, int capacity) {
    std::vector<std::vector<int>> tubes;
    for (const TubeData& tube : level.ShownTubes()) tubes.push_back(tube.liquids);
    return Board(std::move(tubes), capacity);
}

const std::vector<int>& Board::Tube(int index) const {
    return IsValid(index) ? m_Tubes[static_cast<std::size_t>(index)] : kEmptyTube;
}

TubeLiquids Board::Liquids(int tube) const {
    TubeLiquids liquids(m_Capacity);
    liquids.SetUp(Tube(tube));
    return liquids;
}

bool Board::CanPour(int from, int to) const {
    // The index tests come first because Liquids would present a bad index as an empty tube.
    return IsValid(from) && IsValid(to) && from != to && puzzle::CanPour(Liquids(from), Liquids(to));
}

bool Board::CanTake(int to, int color) const { return IsValid(to) && Liquids(to).IsCanTakeLiquid(color); }
bool Board::IsFull(int tube) const { return Liquids(tube).IsTubeFull(); }
bool Board::IsComplete(int tube) const { return Liquids(tube).IsComplete(); }
bool Board::IsOneColor(int tube) const { return Liquids(tube).OneColor(); }
int Board::TopColor(int tube) const { return Liquids(tube).TopColor(); }

std::optional<Pour> Board::PourFor(int from, int to, const PourOptions& options) const {
    if (!CanPour(from, to)) return std::nullopt;
    return Pour{from, to, CountLiquidOut(Liquids(from), Liquids(to), options)};
}

bool Board::IsWon() const {
    for (int tube = 0; tube < TubeCount(); ++tube)
        if (!IsComplete(tube)) return false;
    return true;
}

// Tries each ordered pair, since a pour may be legal one way only. A board without tubes is both
// won and stuck.
bool Board::IsStuck() const {
    for (int from = 0; from < TubeCount(); ++from)
        for (int to = 0; to < TubeCount(); ++to)
            if (CanPour(from, to)) return false;
    return true;
}

bool Board::Apply(const Pour& pour) {
    if (pour.layers <= 0 || !CanPour(pour.from, pour.to)) return false;
    const TubeLiquids from = Liquids(pour.from), to = Liquids(pour.to);
    // A caller may build a Pour by hand, so its count is checked too; fewer layers than would fit
    // are accepted.
    if (pour.layers > from.TopRun() || pour.layers > to.FreeRoom()) return false;
    auto& source = m_Tubes[static_cast<std::size_t>(pour.from)];
    auto& target = m_Tubes[static_cast<std::size_t>(pour.to)];
    // Both tubes are copied before the edits below. With 2 layers, {2,2,1} onto {2} becomes {1}
    // and {2,2,2}, and Undo puts the copies back.
    m_Steps.push_back({{{pour.from, source}, {pour.to, target}}});
    m_Log.push_back(pour);
    const int color = source.front();
    source.erase(source.begin(), source.begin() + pour.layers);
    target.insert(target.begin(), static_cast<std::size_t>(pour.layers), color);
    return true;
}

bool Board::Undo() {
    if (m_Steps.empty()) return false;
    for (TubeUndoData& tube : m_Steps.back().tubeDatas)
        if (IsValid(tube.id)) m_Tubes[static_cast<std::size_t>(tube.id)] = std::move(tube.colors);
    m_Steps.pop_back();
    m_Log.pop_back();
    return true;
}

// Appending keeps the tube indices in m_Log and m_Steps valid.
void Board::AddEmptyTube() { m_Tubes.emplace_back(); }

void Board::SetTube(int index, std::vector<int> tubeTopFirst) {
    if (IsValid(index)) m_Tubes[static_cast<std::size_t>(index)] = std::move(tubeTopFirst);
}

LevelData Board::ToLevelData() const {
    LevelData level;
    level.numberTube = TubeCount();
    for (const auto& tube : m_Tubes) level.tubes.push_back({tube});
    return level;
}

}  // namespace puzzle
