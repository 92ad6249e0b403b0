/*
 * Gives the text names by which events are raised and told apart, grouped into nested structs that
 * hold constants alone. A listener receives the name as a std::string, so == in a handler compares
 * characters, not addresses. The constants are static constexpr members and hence implicitly
 * inline, so the header can be included in many source files without a separate definition. A
 * mistyped literal still compiles and simply matches no handler, which is why raisers and handlers
 * take the name from here.
 */
#pragma once

namespace game::core {

// Every event name the game raises. A name is its group, a point and the
// constant's own name; comparison is exact and case-sensitive.
struct EventList {
    // Has no group prefix, unlike the names below. DataController raises it from its start call
    // and logs it on arrival.
    static constexpr const char* NONE = "NONE";

    struct GamePlay {
        static constexpr const char* ADD_MONEY = "GamePlay.ADD_MONEY";
        static constexpr const char* CHECK_USE_MONEY = "GamePlay.CHECK_USE_MONEY";
        static constexpr const char* GAME_OVER = "GamePlay.GAME_OVER";
        static constexpr const char* INIT_LEVEL = "GamePlay.INIT_LEVEL";
        static constexpr const char* ON_CHANGE_INFINITE_LIVE = "GamePlay.ON_CHANGE_INFINITE_LIVE";
        // Spelled so on purpose: raisers and handlers already agree on it.
        static constexpr const char* ON_HIDE_PERVIEW_LEVEL = "GamePlay.ON_HIDE_PERVIEW_LEVEL";
        static constexpr const char* ON_HIDE_TOP_BAR = "GamePlay.ON_HIDE_TOP_BAR";
        // Spelled PREVIEW here but PERVIEW in its hiding counterpart, so a text search for one
        // spelling misses the other.
        static constexpr const char* ON_SHOW_PREVIEW_LEVEL = "GamePlay.ON_SHOW_PREVIEW_LEVEL";
        static constexpr const char* ON_SHOW_TOP_BAR = "GamePlay.ON_SHOW_TOP_BAR";
        static constexpr const char* PAUSE_GAME = "GamePlay.PAUSE_GAME";
        static constexpr const char* RESET_CONFIG = "GamePlay.RESET_CONFIG";
        static constexpr const char* RESET_WATER = "GamePlay.RESET_WATER";
        static constexpr const char* RESUME_GAME = "GamePlay.RESUME_GAME";
        static constexpr const char* UPDATE_MONEY = "GamePlay.UPDATE_MONEY";
        static constexpr const char* UPDATE_MONEY_TEXT = "GamePlay.UPDATE_MONEY_TEXT";
    };

    struct Sound {
        static constexpr const char* COMPLETE_TUBE = "Sound.COMPLETE_TUBE";
        static constexpr const char* POUR_WATER = "Sound.POUR_WATER";
    };

    struct Service {
        static constexpr const char* COUNT_ONE_SEC = "Service.COUNT_ONE_SEC";
        static constexpr const char* INIT_AD_DONE = "Service.INIT_AD_DONE";
        static constexpr const char* LOAD_SCENE = "Service.LOAD_SCENE";
        static constexpr const char* REMOTE_CONFIG_LOADED = "Service.REMOTE_CONFIG_LOADED";
        static constexpr const char* SHOW_INTER_DONE = "Service.SHOW_INTER_DONE";
        static constexpr const char* SHOW_REWARD = "Service.SHOW_REWARD";
        static constexpr const char* UPDATE_TIME_SERVER = "Service.UPDATE_TIME_SERVER";
        static constexpr const char* SOCIAL_SDK_LOADED = "Service.SOCIAL_SDK_LOADED";
        static constexpr const char* ANALYTICS_SDK_LOADED = "Service.ANALYTICS_SDK_LOADED";
    };

    // The prefix keeps these texts distinct even if another group gains a constant of the same
    // name.
    struct Leaderboard {
        static constexpr const char* LOAD_DATA_FROM_SERVER = "Leaderboard.LOAD_DATA_FROM_SERVER";
        static constexpr const char* PUSH_PLAYER_DATA = "Leaderboard.PUSH_PLAYER_DATA";
        static constexpr const char* SHOW_LEADERBOARD = "Leaderboard.SHOW_LEADERBOARD";
    };
};

}  // namespace game::core
