#pragma once

namespace engine {
class Node;
}

namespace meta {

class GroupGameOver;

// The level-gift end screen under `parent` (the popup layer), hidden. Its
// buttons are connected: the gift asks for a rewarded ad, next goes on
// through the game controller.
GroupGameOver& BuildGroupGameOver(engine::Node& parent);

}  // namespace meta
