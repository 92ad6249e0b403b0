#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/config/game_enums.h"
#include "services/analytics/analytic_event.h"

namespace game::core {
struct PlayerSecret;
namespace Tarn {
struct Game;
}
}  // namespace game::core

// The game's analytics events, one class each: the name it reports and the
// parameters it builds at the moment it is pushed. Every event is worth 1.
namespace services::TrackingEvent {

// The base of the events about the game: the run's switches and the player
// record, given or (when not) the shared ones of the Pool.
class Game : public AnalyticEvent {
public:
    Game() = default;
    Game(game::core::Tarn::Game* dataGame, game::core::PlayerSecret* dataPlayer)
        : m_DataGame(dataGame), m_DataPlayer(dataPlayer) {}

    std::string Name() const override { return "GAME"; }
    AnalyticParams Params() const override { return {}; }

    game::core::Tarn::Game& DataGame() const;
    game::core::PlayerSecret& DataPlayer() const;

private:
    game::core::Tarn::Game* m_DataGame = nullptr;
    game::core::PlayerSecret* m_DataPlayer = nullptr;
};

// Adds "level": the level number the player sees.
class Level : public Game {
public:
    using Game::Game;
    std::string Name() const override { return "LEVEL"; }
    AnalyticParams Params() const override;
};

// Events that carry the level and nothing else. `Class` is a name, which
// cannot take the parentheses the check asks for.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define FIZZWELL_LEVEL_EVENT(Class, eventName)                  \
    class Class : public Level {                                \
    public:                                                     \
        using Level::Level;                                     \
        std::string Name() const override { return eventName; } \
    };
// NOLINTEND(bugprone-macro-parentheses)

FIZZWELL_LEVEL_EVENT(PlayLevel, "play_level")
FIZZWELL_LEVEL_EVENT(PlayLevelFirstTime, "play_level_first_time")
FIZZWELL_LEVEL_EVENT(ReplayLevel, "try_level")
FIZZWELL_LEVEL_EVENT(ShowFullAdAtLevel, "show_full_ad_at_level")
FIZZWELL_LEVEL_EVENT(HintBuyTube, "hint_buy_tube")
FIZZWELL_LEVEL_EVENT(HintUseUndo, "hint_use_undo")
FIZZWELL_LEVEL_EVENT(HintUseGold, "hint_use_gold")
FIZZWELL_LEVEL_EVENT(ShowRewardAdAddTube, "show_reward_ad_add_tube")
FIZZWELL_LEVEL_EVENT(ShowRewardAdUndo, "show_reward_ad_undo")
FIZZWELL_LEVEL_EVENT(ShowRewardAdAtLevel, "show_reward_ad_at_level")
FIZZWELL_LEVEL_EVENT(UseAddTube, "use_booster_add_tube")
FIZZWELL_LEVEL_EVENT(UseAddTime, "use_booster_add_time")
FIZZWELL_LEVEL_EVENT(UseFreeze, "use_skill_freeze")
FIZZWELL_LEVEL_EVENT(UseShuffle, "use_skill_shuffle")
FIZZWELL_LEVEL_EVENT(BuyBooterAddTube, "buy_booster_add_tube")
FIZZWELL_LEVEL_EVENT(BuyBooterAddTime, "buy_booster_add_time")
FIZZWELL_LEVEL_EVENT(BuyFreeze, "buy_skill_freezee")
FIZZWELL_LEVEL_EVENT(BuyShuffle, "buy_skill_shuffle")
FIZZWELL_LEVEL_EVENT(BuyTimeEndGame, "buy_time_end_game")
FIZZWELL_LEVEL_EVENT(ClickRefillGold, "refill_lives_by_gold")
FIZZWELL_LEVEL_EVENT(ClickRefillWatchAds, "refill_lives_by_watchads")
FIZZWELL_LEVEL_EVENT(ClickAddlives, "click_add_live")
FIZZWELL_LEVEL_EVENT(ClickAddGold, "click_add_gold")
FIZZWELL_LEVEL_EVENT(ClickPause, "click_btn_pause")
FIZZWELL_LEVEL_EVENT(ClickSetting, "click_btn_setting")
FIZZWELL_LEVEL_EVENT(ClickTabHome, "click_btn_home")
FIZZWELL_LEVEL_EVENT(ClickTabShop, "click_btn_shop")
FIZZWELL_LEVEL_EVENT(ClickTabLeaderboard, "click_btn_leaderboard")
FIZZWELL_LEVEL_EVENT(BuyRandomBall, "buy_random_ball")
FIZZWELL_LEVEL_EVENT(BuyRandomTube, "buy_random_tube")
FIZZWELL_LEVEL_EVENT(BuyRandomTheme, "buy_random_theme")
FIZZWELL_LEVEL_EVENT(ShowRewardAdRandomBall, "show_reward_ad_random_ball")
FIZZWELL_LEVEL_EVENT(ShowRewardAdRandomTheme, "show_reward_ad_random_theme")
FIZZWELL_LEVEL_EVENT(GoldFree, "get_gold_free")
FIZZWELL_LEVEL_EVENT(GoldFreeWatchAds, "get_gold_watchads")
FIZZWELL_LEVEL_EVENT(PopupRatingShow, "popup_rating_show")
FIZZWELL_LEVEL_EVENT(PopupRatingClickLoveIt, "popup_rating_click_love_it")
FIZZWELL_LEVEL_EVENT(PopupRatingClickNoThank, "popup_rating_click_no_thank")
FIZZWELL_LEVEL_EVENT(SettingSoundOn, "setting_sound_on")
FIZZWELL_LEVEL_EVENT(SettingSoundOff, "setting_sound_off")
FIZZWELL_LEVEL_EVENT(SettingHapticFeedbackOn, "setting_haptic_feedback_on")
FIZZWELL_LEVEL_EVENT(SettingHapticFeedbackOff, "setting_haptic_feedback_off")
FIZZWELL_LEVEL_EVENT(ATTShow, "att_shown")
FIZZWELL_LEVEL_EVENT(ATTFakeShow, "att_shown_pop_up_fake")
FIZZWELL_LEVEL_EVENT(ATTAllowed, "att_allowed")
FIZZWELL_LEVEL_EVENT(ATTDenied, "att_denied")

#undef FIZZWELL_LEVEL_EVENT

// The end-of-level screen after a loss or a win: also the moves made.
class GameOver : public Level {
public:
    using Level::Level;
    std::string Name() const override { return "lose"; }
    AnalyticParams Params() const override;
};

class GameOverWin : public GameOver {
public:
    using GameOver::GameOver;
    std::string Name() const override { return "win"; }
};

// A tube skin equipped.
class UseTube : public Level {
public:
    explicit UseTube(int idTube) : m_IdTube(idTube) {}
    std::string Name() const override { return "use_tube_shop"; }
    AnalyticParams Params() const override;

private:
    int m_IdTube;
};

// A theme equipped; the same name as UseTube, with the theme as an
// enumeration value (sinks that take only numbers and text leave it out).
class UseTheme : public Level {
public:
    explicit UseTheme(game::core::ThemeType idTheme) : m_IdTheme(idTheme) {}
    std::string Name() const override { return "use_tube_shop"; }
    AnalyticParams Params() const override;

private:
    game::core::ThemeType m_IdTheme;
};

// The game's own tracking-permission dialog answered: how often it was
// shown and which text it showed.
class ATTFakeAlowed : public Level {
public:
    ATTFakeAlowed(int times, int textId) : m_Times(times), m_TextId(textId) {}
    std::string Name() const override { return "att_allowed_fake"; }
    AnalyticParams Params() const override;

private:
    int m_Times;
    int m_TextId;
};

class ATTFakeDenied : public ATTFakeAlowed {
public:
    using ATTFakeAlowed::ATTFakeAlowed;
    std::string Name() const override { return "att_denied_fake"; }
};

// The developer menu: no level.
class OpenCheat : public AnalyticEvent {
public:
    std::string Name() const override { return "open_cheat"; }
};

class UnlockCheat : public AnalyticEvent {
public:
    std::string Name() const override { return "unlock_cheat"; }
};

// The event of that class name ("ClickPause"), for the screens that name
// what happened by its class; null for a name that is no such class or one
// that needs more than its name (UseTube, UseTheme, ATTFakeAlowed,
// ATTFakeDenied).
std::unique_ptr<AnalyticEvent> Create(std::string_view className);
// Every class name Create knows.
const std::vector<std::string>& ClassNames();

}  // namespace services::TrackingEvent
