#pragma once

namespace engine {
class Node;
}

namespace meta {

class LeaderboardGroup;
struct FlagConfig;

// The leaderboard inside `container` (the leaderboard page's content area):
// the list for its eleven rows (made by Init), the waiting text and the
// name entry panel. `flags` must outlive the page.
LeaderboardGroup& BuildLeaderboardGroup(engine::Node& container, FlagConfig& flags);

}  // namespace meta
