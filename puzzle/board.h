#pragma once

#include <optional>
#include <vector>

#include "puzzle/level_data.h"
#include "puzzle/tube_liquids.h"

namespace puzzle {

// One pour as data: `layers` layers of the top colour of tube `from` onto
// tube `to`.
struct Pour {
    int from = 0;
    int to = 0;
    int layers = 0;

    bool operator==(const Pour&) const = default;
};

// The position of a level in play, as one value: the tubes (top first), the
// capacity, the pours that led here and what each changed, so that an undo
// goes back to the position before the last pour. A pour is applied when it
// starts: layers on their way are the display's business, and the rules
// (room left, incoming colour) see the position the pours will make.
class Board {
public:
    Board() = default;
    Board(std::vector<std::vector<int>> tubesTopFirst, int capacity);
    // The level's shown tubes (a list shorter than numberTube leaves the
    // rest empty).
    static Board FromLevel(const LevelData& level, int capacity);

    int Capacity() const { return m_Capacity; }
    int TubeCount() const { return static_cast<int>(m_Tubes.size()); }
    const std::vector<std::vector<int>>& Tubes() const { return m_Tubes; }
    // Tube `index`, top first; empty for an index out of range.
    const std::vector<int>& Tube(int index) const;
    // The pours that led from the start to here (undone ones removed).
    const std::vector<Pour>& Log() const { return m_Log; }
    int Moves() const { return static_cast<int>(m_Log.size()); }

    // The rules of the puzzle core, applied to this position.
    bool CanPour(int from, int to) const;
    bool CanTake(int to, int color) const;
    bool IsFull(int tube) const;
    bool IsComplete(int tube) const;
    bool IsOneColor(int tube) const;
    int TopColor(int tube) const;
    // The pour a tap pair from `from` to `to` makes, or none when illegal.
    std::optional<Pour> PourFor(int from, int to, const PourOptions& options) const;
    // Every tube empty or full of one colour.
    bool IsWon() const;
    // No legal pour is left.
    bool IsStuck() const;

    // Applies a legal pour; false (and no change) otherwise.
    bool Apply(const Pour& pour);
    // Back to the position before the last pour: its two tubes as they
    // were; false when there is nothing to undo.
    bool Undo();
    // An extra empty tube at the end.
    void AddEmptyTube();
    // Replaces a tube's contents in place (the shuffle booster reorders a
    // tube's layers); not a move, not undone.
    void SetTube(int index, std::vector<int> tubeTopFirst);

    // The position as a level record: every tube listed.
    LevelData ToLevelData() const;

    bool operator==(const Board&) const = default;

private:
    bool IsValid(int tube) const { return tube >= 0 && tube < TubeCount(); }
    TubeLiquids Liquids(int tube) const;

    std::vector<std::vector<int>> m_Tubes;
    int m_Capacity = 4;
    std::vector<Pour> m_Log;
    // Per pour in the log, its two tubes as they were before it.
    std::vector<StepData> m_Steps;
};

}  // namespace puzzle
