#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "game/play/play_types.h"

namespace engine {
class Node;
}

namespace meta {

// An end screen's line of a won level's moves against its par ("24 / 21"),
// with the par reward when the player reached it. Hidden for a level
// without a proven par.
class ParLine : public engine::ComponentOf<ParLine> {
public:
    engine::Text* textPar = nullptr;
    engine::Text* textReward = nullptr;

    // "moves / par"
    static std::string MovesText(const game::play::ParOutcome& outcome);
    static std::string RewardText(const game::play::ParOutcome& outcome);

    void Show(const game::play::ParOutcome& outcome);
    void Hide();
};

// The line, hidden, centred at `at` of its parent.
ParLine& BuildParLine(engine::Node& parent, engine::Vec2 at);

}  // namespace meta
