#pragma once

#include <string>
#include <vector>

namespace puzzle::Solve {

// The solver's light-weight tube. Layers are called balls here and are kept
// bottom first: the top is the last element.
class Tube {
public:
    Tube() = default;
    Tube(int tubeIndex, int tubeSize) : index(tubeIndex), size(tubeSize) {}

    int index = 0;
    int size = 0;
    std::vector<int> balls;

    int Count() const { return static_cast<int>(balls.size()); }

    bool IsEmpty() const { return balls.empty(); }
    bool IsSameColor() const;
    bool IsSameColor(int color) const;
    bool IsSolve() const;
    int GetTopColor() const;
    int GetBotColor() const;
    int GetSecondColor() const;
    int CountTopBall() const;
    int CountBotBall() const;
    bool IsHaveSlot() const { return Count() < size; }
    int SlotRemain() const { return IsHaveSlot() ? size - Count() : 0; }
    bool IsContainColor(int color) const;
    bool IsOverHalfSize() const { return Count() > size / 2; }
    bool IsSameColorTop2() const;
    bool IsOnlyOne() const { return Count() == 1; }
    bool IsShuffle() const;

    void AddBallAtTop(int color);
    void AddBallAtBot(int color);
    void RemoveBallAtTop();
    void RemoveBallAtBot();

    // One character per layer, bottom first: 'a' + colour id.
    std::string GetInfoString() const;
};

// One pour of the solver: `countBallMove` layers from tube x onto tube y.
struct Move {
    Move() = default;
    Move(int from, int to, bool moved, int layers) : x(from), y(to), countBallMove(layers), isMoved(moved) {}

    int x = 0;
    int y = 0;
    int countBallMove = 0;
    bool isMoved = false;

    void SetMoved() { isMoved = true; }
    // The layer count does not belong to a move's identity.
    bool IsSameMove(const Move& other) const { return x == other.x && y == other.y; }

    bool operator==(const Move&) const = default;
};

// The position's identity: every tube's GetInfoString followed by a space, in
// index order.
std::string StateKey(const std::vector<Tube>& tubes);

}  // namespace puzzle::Solve
