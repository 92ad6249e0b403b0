/*
 * Answers questions about one tube of coloured balls and changes it at either end. The front of
 * balls is the bottom of the tube and the back is the top, so work at the top is a cheap push or
 * pop, while work at the bottom shifts the other balls. StateKey writes a whole set of tubes as
 * one string, so that two positions can be compared as text.
 */
#include "puzzle/solve_tube.h"

#include <algorithm>

#include "puzzle/log.h"

namespace puzzle::Solve {

bool Tube::IsSameColor() const { return IsEmpty() || IsSameColor(GetBotColor()); }

bool Tube::IsSameColor(int color) const {
    // True for an empty tube whatever the colour, as no ball differs.
    return std::all_of(balls.begin(), balls.end(), [color](int c) { return c == color; });
}

// A tube of one colour that is not yet full does not count as solved.
bool Tube::IsSolve() const { return IsEmpty() || (Count() == size && IsSameColor()); }

int Tube::GetTopColor() const { return IsEmpty() ? 0 : balls.back(); }

int Tube::GetBotColor() const { return IsEmpty() ? 0 : balls.front(); }

// Gives -1 when there is no second ball, unlike the 0 that the top and bottom queries give for an
// empty tube.
int Tube::GetSecondColor() const { return Count() < 2 ? -1 : balls[balls.size() - 2]; }

int Tube::CountTopBall() const {
    if (IsEmpty()) {
        return 0;
    }
    const int top = balls.back();
    int run = 0;
    for (auto it = balls.rbegin(); it != balls.rend() && *it == top; ++it) {
        ++run;
    }
    return run;
}

int Tube::CountBotBall() const {
    if (IsEmpty()) {
        return 0;
    }
    const int bottom = balls.front();
    int run = 0;
    for (auto it = balls.begin(); it != balls.end() && *it == bottom; ++it) {
        ++run;
    }
    return run;
}

bool Tube::IsContainColor(int color) const { return std::find(balls.begin(), balls.end(), color) != balls.end(); }

bool Tube::IsSameColorTop2() const { return Count() >= 2 && balls.back() == balls[balls.size() - 2]; }

bool Tube::IsShuffle() const {
    if (IsEmpty()) {
        return true;
    }
    if (Count() != size) {
        return false;
    }
    const int bottom = GetBotColor();
    const auto sharing = std::count(balls.begin(), balls.end(), bottom);
    // Balls of the bottom colour are counted anywhere in the tube, not just in its bottom run. At
    // size 4, up to 2 of them pass, while 3 or 4 fail.
    return sharing < size - 1;
}

void Tube::AddBallAtTop(int color) {
    if (Count() >= size) {
        Log::Error("add ball more than tube size");
    }
    balls.push_back(color);
}

void Tube::AddBallAtBot(int color) {
    if (Count() >= size) {
        Log::Error("add ball more than tube size");
    }
    balls.insert(balls.begin(), color);
}

void Tube::RemoveBallAtTop() {
    if (IsEmpty()) {
        Log::Error("remove ball on empty tube");
        // Removing from an empty container is undefined behaviour, so the call ends after the log
        // line.
        return;
    }
    balls.pop_back();
}

void Tube::RemoveBallAtBot() {
    if (IsEmpty()) {
        Log::Error("remove ball on empty tube");
        return;
    }
    balls.erase(balls.begin());
}

std::string Tube::GetInfoString() const {
    std::string info;
    info.reserve(balls.size());
    for (int color : balls) {
        // One character per ball, bottom first: colour 0 becomes a and colour 3 becomes d.
        info += static_cast<char>(97 + color);
    }
    return info;
}

std::string StateKey(const std::vector<Tube>& tubes) {
    std::string key;
    for (const Tube& tube : tubes) {
        key += tube.GetInfoString();
        // The space marks where a tube ends; without it, tubes ab and c would give the same key as
        // a and bc. An empty tube adds just its space, and the same tubes in another order give
        // another key.
        key += ' ';
    }
    return key;
}

}  // namespace puzzle::Solve
