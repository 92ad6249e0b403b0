#pragma once

#include <span>
#include <vector>

#include "puzzle/level_data.h"

namespace puzzle {

// The colour stack of one play-field tube together with the bookkeeping of
// pours in flight. The on-screen tube keeps one of these and asks it every
// rule question, so the pour rule lives in one place.
class TubeLiquids {
public:
    explicit TubeLiquids(int capacity = 4) : m_Capacity(capacity) {}

    // A fresh start (level start, undo, shuffle): nothing on its way, the
    // incoming colour is the top colour, or none when empty.
    void SetUp(std::vector<int> liquidsTopFirst);
    void SetCapacity(int capacity) { m_Capacity = capacity; }

    const std::vector<int>& Liquids() const { return m_Liquids; }
    int Capacity() const { return m_Capacity; }
    int Count() const { return static_cast<int>(m_Liquids.size()); }
    bool IsEmpty() const { return m_Liquids.empty(); }
    int IncomingColor() const { return m_IncomingColor; }
    int LayersOnTheWay() const { return m_LayersOnTheWay; }

    // Room left once every pour on its way has landed.
    int FreeRoom() const;
    int TopColor() const { return IsEmpty() ? 0 : m_Liquids.front(); }
    // The run of layers from the top down sharing the top colour.
    int TopRun() const;

    bool IsCanTakeLiquid(int color) const;
    bool IsTubeFull() const { return Count() == m_Capacity; }
    bool IsComplete() const { return IsEmpty() || (IsTubeFull() && OneColor()); }
    bool OneColor() const;

    // Receiver, when a pour towards it starts.
    void ExpectPour(int color, int layers);
    // Receiver, when the poured layers arrive.
    void ReceiveLayers(int color, int layers);
    // Source, when its pour ends: the layers leave its top.
    void ReleaseLayers(int layers);

private:
    std::vector<int> m_Liquids;  // top first
    int m_Capacity;
    int m_IncomingColor = kNoColor;
    int m_LayersOnTheWay = 0;
};

// How a pour counts its layers.
struct PourOptions {
    bool isPourAllWater = true;  // off: one layer per pour
    bool isWaterBall = false;    // the water-ball tap mode moves one layer per pour
};

// A pour from `from` to `to` (two different tubes) is legal when the source
// holds a layer and the receiver can take its top colour.
bool CanPour(const TubeLiquids& from, const TubeLiquids& to);

// The layers one pour moves, computed when it starts.
int CountLiquidOut(const TubeLiquids& from, const TubeLiquids& to, const PourOptions& options);

// Won when every tube is empty or full of one colour.
bool IsLevelWon(std::span<const TubeLiquids> tubes);
bool IsLevelWon(const LevelData& level, int capacity);

}  // namespace puzzle
