/*
 * Builds the parameters of the game's events and makes events from their class names. Params runs
 * down the class chain: each override starts from its base's map and adds its own keys, so values
 * are read when Params is called, not when the event is made. The name table behind Create also
 * feeds ClassNames, so the two agree.
 */
#include "services/analytics/tracking_events.h"

#include <functional>
#include <map>

#include "game/core/config/game.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"

namespace services::TrackingEvent {

// Looked up on each call and never owned: a pointer passed to the constructor must outlive the
// event. The two pointers fall back separately, so an event may be given a player record and still
// use the shared game data.
game::core::Tarn::Game& Game::DataGame() const {
    return m_DataGame ? *m_DataGame : game::core::Pool::Get<game::core::Tarn::Game>();
}

game::core::PlayerSecret& Game::DataPlayer() const {
    return m_DataPlayer ? *m_DataPlayer : game::core::Pool::Get<game::core::PlayerSecret>();
}

AnalyticParams Level::Params() const {
    AnalyticParams params = Game::Params();
    // The record counts levels from 0, so a stored 0 is reported as 1.
    params["level"] = DataPlayer().level + 1;
    return params;
}

// GameOverWin inherits this, so a loss and a win differ in name but carry the same keys.
AnalyticParams GameOver::Params() const {
    AnalyticParams params = Level::Params();
    params["move"] = DataGame().countMove;
    return params;
}

AnalyticParams UseTube::Params() const {
    AnalyticParams params = Level::Params();
    params["idTube"] = m_IdTube;
    return params;
}

AnalyticParams UseTheme::Params() const {
    AnalyticParams params = Level::Params();
    // Wrapped as an enumeration value rather than a plain number, so that sinks can tell it from
    // one and UseTube's integer stays distinct.
    params["idTheme"] = EnumParam(m_IdTheme);
    return params;
}

// ATTFakeDenied shares these parameters and changes the name alone.
AnalyticParams ATTFakeAlowed::Params() const {
    AnalyticParams params = Level::Params();
    params["times"] = m_Times;
    params["textId"] = m_TextId;
    return params;
}

namespace {

using Maker = std::function<std::unique_ptr<AnalyticEvent>()>;

// Needs T to be default constructible, which is why events that take arguments have no entry. The
// name is passed as text, apart from T, so the two must be kept matching by hand. An event made
// this way holds no data pointers and reads from the Pool.
template <class T>
std::pair<const std::string, Maker> Entry(const char* name) {
    return {name, [] { return std::make_unique<T>(); }};
}

// Built on the first call, so it does not depend on the start-up order of other statics. The
// transparent std::less<> lets Create search with a string_view without making a string. A new
// event class must be added here before Create can find it.
const std::map<std::string, Maker, std::less<>>& Makers() {
    static const std::map<std::string, Maker, std::less<>> makers = {
        Entry<PlayLevel>("PlayLevel"),
        Entry<PlayLevelFirstTime>("PlayLevelFirstTime"),
        Entry<ReplayLevel>("ReplayLevel"),
        Entry<ShowFullAdAtLevel>("ShowFullAdAtLevel"),
        Entry<GameOver>("GameOver"),
        Entry<GameOverWin>("GameOverWin"),
        Entry<HintBuyTube>("HintBuyTube"),
        Entry<HintUseUndo>("HintUseUndo"),
        Entry<HintUseGold>("HintUseGold"),
        Entry<ShowRewardAdAddTube>("ShowRewardAdAddTube"),
        Entry<ShowRewardAdUndo>("ShowRewardAdUndo"),
        Entry<ShowRewardAdAtLevel>("ShowRewardAdAtLevel"),
        Entry<UseAddTube>("UseAddTube"),
        Entry<UseAddTime>("UseAddTime"),
        Entry<UseFreeze>("UseFreeze"),
        Entry<UseShuffle>("UseShuffle"),
        Entry<BuyBooterAddTube>("BuyBooterAddTube"),
        Entry<BuyBooterAddTime>("BuyBooterAddTime"),
        Entry<BuyFreeze>("BuyFreeze"),
        Entry<BuyShuffle>("BuyShuffle"),
        Entry<BuyTimeEndGame>("BuyTimeEndGame"),
        Entry<ClickRefillGold>("ClickRefillGold"),
        Entry<ClickRefillWatchAds>("ClickRefillWatchAds"),
        Entry<ClickAddlives>("ClickAddlives"),
        Entry<ClickAddGold>("ClickAddGold"),
        Entry<ClickPause>("ClickPause"),
        Entry<ClickSetting>("ClickSetting"),
        Entry<ClickTabHome>("ClickTabHome"),
        Entry<ClickTabShop>("ClickTabShop"),
        Entry<ClickTabLeaderboard>("ClickTabLeaderboard"),
        Entry<BuyRandomBall>("BuyRandomBall"),
        Entry<BuyRandomTube>("BuyRandomTube"),
        Entry<BuyRandomTheme>("BuyRandomTheme"),
        Entry<ShowRewardAdRandomBall>("ShowRewardAdRandomBall"),
        Entry<ShowRewardAdRandomTheme>("ShowRewardAdRandomTheme"),
        Entry<GoldFree>("GoldFree"),
        Entry<GoldFreeWatchAds>("GoldFreeWatchAds"),
        Entry<PopupRatingShow>("PopupRatingShow"),
        Entry<PopupRatingClickLoveIt>("PopupRatingClickLoveIt"),
        Entry<PopupRatingClickNoThank>("PopupRatingClickNoThank"),
        Entry<SettingSoundOn>("SettingSoundOn"),
        Entry<SettingSoundOff>("SettingSoundOff"),
        Entry<SettingHapticFeedbackOn>("SettingHapticFeedbackOn"),
        Entry<SettingHapticFeedbackOff>("SettingHapticFeedbackOff"),
        Entry<ATTShow>("ATTShow"),
        Entry<ATTFakeShow>("ATTFakeShow"),
        Entry<ATTAllowed>("ATTAllowed"),
        Entry<ATTDenied>("ATTDenied"),
        Entry<OpenCheat>("OpenCheat"),
        Entry<UnlockCheat>("UnlockCheat"),
    };
    return makers;
}

}  // namespace

std::unique_ptr<AnalyticEvent> Create(std::string_view className) {
    const auto& makers = Makers();
    const auto found = makers.find(className);
    return found == makers.end() ? nullptr : found->second();
}

// Filled once from the map, so the names come in sorted order, not in the order of the table. The
// returned reference stays valid until the program's statics are destroyed.
const std::vector<std::string>& ClassNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [name, maker] : Makers()) all.push_back(name);
        return all;
    }();
    return names;
}

}  // namespace services::TrackingEvent
