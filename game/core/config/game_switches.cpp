/*
 * Lets the fields of Game be set, typed and listed by name. One table maps each name to a pointer
 * to a bool, int or float member, and the functions below all work from it, so a new plain switch
 * needs just one new entry. The two enum fields do not fit the table's types and are handled by
 * name ahead of it. Text is parsed in full before a field is written, so a refused value leaves
 * the game as it was.
 */
#include "game/core/config/game_switches.h"

#include <charconv>
#include <cmath>
#include <map>
#include <variant>

namespace game::core::Tarn {

namespace {

using Member = std::variant<bool Game::*, int Game::*, float Game::*>;

// Every plain switch and value of the run, by its name.
const std::map<std::string, Member, std::less<>>& Members() {
    // Built on the first call and shared afterwards. The std::less<> comparator lets find take a
    // string_view without making a std::string for each lookup.
    static const std::map<std::string, Member, std::less<>> members{
        {"isDebugReset", &Game::isDebugReset},
        {"emptyData", &Game::emptyData},
        {"timeDelayFullAds", &Game::timeDelayFullAds},
        {"countMove", &Game::countMove},
        {"isPourAllWater", &Game::isPourAllWater},
        {"isHaveAdsOneTube", &Game::isHaveAdsOneTube},
        {"isWatchAdsOneTube", &Game::isWatchAdsOneTube},
        {"ishaveDynamicInter", &Game::ishaveDynamicInter},
        {"isDifficultyZeph", &Game::isDifficultyZeph},
        {"isColorNightV1", &Game::isColorNightV1},
        {"delayInterstitial", &Game::delayInterstitial},
        {"abVersion", &Game::abVersion},
        {"isHaveTutorial", &Game::isHaveTutorial},
        {"isHaveShop", &Game::isHaveShop},
        {"isHaveDynamicPourSpeed", &Game::isHaveDynamicPourSpeed},
        {"difficultyVersion", &Game::difficultyVersion},
        {"isHaveUndo", &Game::isHaveUndo},
        {"isHaveAddMoneyEffect", &Game::isHaveAddMoneyEffect},
        {"isHaveEffectReceiveItemInShop", &Game::isHaveEffectReceiveItemInShop},
        {"isHaveButtonSetting", &Game::isHaveButtonSetting},
        {"animDataVersion", &Game::animDataVersion},
        {"isHaveSound", &Game::isHaveSound},
        {"isHaveLevelList", &Game::isHaveLevelList},
        {"isHapticFeedbackDefaultOn", &Game::isHapticFeedbackDefaultOn},
        {"isSoundDefaultOn", &Game::isSoundDefaultOn},
        {"gameOverScreenVersion", &Game::gameOverScreenVersion},
        {"isHaveStarRating", &Game::isHaveStarRating},
        {"isHaveLevelGift", &Game::isHaveLevelGift},
        {"isHaveNewShopTab", &Game::isHaveNewShopTab},
        {"isTubeBuyInShop", &Game::isTubeBuyInShop},
        {"isHaveNotification", &Game::isHaveNotification},
        {"isHaveIdleAnimation", &Game::isHaveIdleAnimation},
        {"isHaveIdleAnimationAllLayer", &Game::isHaveIdleAnimationAllLayer},
        {"isDynamicPouringEnhanced", &Game::isDynamicPouringEnhanced},
        {"tweenScaleDynamicPouring", &Game::tweenScaleDynamicPouring},
        {"isWaterBall", &Game::isWaterBall},
        {"isMultiTube", &Game::isMultiTube},
        {"isNewWaterIn", &Game::isNewWaterIn},
        {"isHaveInvalidMove", &Game::isHaveInvalidMove},
        {"numWrongMoveShowInvalid", &Game::numWrongMoveShowInvalid},
        {"levelOffInvalid", &Game::levelOffInvalid},
        {"invalidAnimMoveTime", &Game::invalidAnimMoveTime},
        {"invalidAnimStayTime", &Game::invalidAnimStayTime},
        {"isHaveBubbleTube", &Game::isHaveBubbleTube},
        {"isSurfaceBubbleOnPouring", &Game::isSurfaceBubbleOnPouring},
        {"isWaterSplashOnPouring", &Game::isWaterSplashOnPouring},
        {"isSplitItRight", &Game::isSplitItRight},
        {"isTubeGoBackUpperPos", &Game::isTubeGoBackUpperPos},
        {"isSplitItRightSound", &Game::isSplitItRightSound},
        {"isHaveHintBuyImmediately", &Game::isHaveHintBuyImmediately},
        {"isHaveHintUseImmediately", &Game::isHaveHintUseImmediately},
        {"isHaveHintWithPopupUse", &Game::isHaveHintWithPopupUse},
        {"isHaveSettingInHint", &Game::isHaveSettingInHint},
        {"isHaveRestartInHint", &Game::isHaveRestartInHint},
        {"isUseRoundSetting", &Game::isUseRoundSetting},
        {"isHaveLive", &Game::isHaveLive},
        {"isShowThemeInShopTopBar", &Game::isShowThemeInShopTopBar},
        {"isHaveLevelSlide", &Game::isHaveLevelSlide},
        {"isHaveResetLevelHint", &Game::isHaveResetLevelHint},
        {"isTwoWaterLayer", &Game::isTwoWaterLayer},
        {"isNewDefaultTube", &Game::isNewDefaultTube},
        {"isHaveProgressAge", &Game::isHaveProgressAge},
        {"isHaveSealCompletedTube", &Game::isHaveSealCompletedTube},
        {"isCanShow3Row", &Game::isCanShow3Row},
        {"isDefaultThemeDay", &Game::isDefaultThemeDay},
        {"newTubeIndex", &Game::newTubeIndex},
        {"isHavePseudoRandomColor", &Game::isHavePseudoRandomColor},
        {"isHavePseudoRandomTube", &Game::isHavePseudoRandomTube},
        {"soundVer", &Game::soundVer},
        {"isVornMainUI", &Game::isVornMainUI},
        {"tubeSkinVer", &Game::tubeSkinVer},
        {"isNewDefaultTubeV2", &Game::isNewDefaultTubeV2},
        {"isVornDefaultBG", &Game::isVornDefaultBG},
        {"isNewLevelGenerator", &Game::isNewLevelGenerator},
        {"levelMove", &Game::levelMove},
        {"timeTotal", &Game::timeTotal},
        {"timeBonusTotal", &Game::timeBonusTotal},
        {"maxLives", &Game::maxLives},
        {"secondRestoreLives", &Game::secondRestoreLives},
        {"shuffleAnimVer", &Game::shuffleAnimVer},
        {"levelFreeLive", &Game::levelFreeLive},
        {"timeFreeLiveAfterLevel", &Game::timeFreeLiveAfterLevel},
        {"timerVersion", &Game::timerVersion},
    };
    return members;
}

// Accepts just these spellings, in lower case. On a match the comma expression stores the value
// and returns true; otherwise out is left alone, and the caller reports the text as unsuitable.
bool ParseBool(std::string_view text, bool& out) {
    if (text == "1" || text == "true" || text == "on") return out = true, true;
    if (text == "0" || text == "false" || text == "off") return out = false, true;
    return false;
}

// The whole text must be a number: from_chars stops at the first character it cannot use, so 12abc
// parses as 12 but ends early and is refused. Empty text, a leading space or plus sign, and a
// number too large for T fail as well. For an int, 1.5 is refused because parsing stops at the
// point.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

}  // namespace

// An empty result means the switch was set; otherwise the text says what was wrong and the game is
// unchanged. Names are matched exactly, upper and lower case included.
std::string SetGameSwitch(Game& game, std::string_view name, std::string_view value) {
    if (name == "levelSlideDirect") {
        int direct = 0;
        // The range is checked on the plain int before the cast, so the enum gets only 0 to 3. The
        // || also matters: direct is compared only once parsing has succeeded.
        if (!ParseNumber(value, direct) || direct < 0 || direct > 3) return "levelSlideDirect takes 0 to 3";
        game.levelSlideDirect = static_cast<SlideDirect>(direct);
        return {};
    }
    if (name == "modeGame") {
        int mode = 0;
        if (!ParseNumber(value, mode) || mode < 0 || mode > 2) return "modeGame takes 0 (normal), 1 (time) or 2 (move)";
        game.modeGame = static_cast<ModeGame>(mode);
        return {};
    }
    const auto it = Members().find(name);
    // An unknown name is reported apart from an unsuitable value, so a typing slip in either can
    // be told from the other.
    if (it == Members().end()) return "no game switch named '" + std::string(name) + "'";
    // Appended, not `"'" + std::string(value)`: gcc 12 at -O3 takes that one-letter
    // prefix for an overlapping copy (-Wrestrict).
    const std::string bad = std::string("'").append(value).append("' does not suit ").append(name);
    // The visitor is compiled once for each member type in the variant, and T picks the parser.
    // The std::string return type is spelled out so that the error texts and the empty success
    // value agree.
    return std::visit(
        [&](auto member) -> std::string {
            using T = std::remove_reference_t<decltype(game.*member)>;
            // Parsing goes into this local and not into the game, since a number that parses can
            // still be refused below.
            T parsed{};
            if constexpr (std::is_same_v<T, bool>) {
                if (!ParseBool(value, parsed)) return bad + " (true or false)";
            } else if constexpr (std::is_same_v<T, int>) {
                if (!ParseNumber(value, parsed)) return bad + " (a whole number)";
            } else {
                // from_chars reads inf and nan as valid floats, so they need a separate refusal; a
                // timing or delay set to one would spoil every sum it enters.
                if (!ParseNumber(value, parsed) || !std::isfinite(parsed)) return bad + " (a number)";
            }
            game.*member = parsed;
            return {};
        },
        it->second);
}

// Reports the type a switch takes without needing a Game, so a caller can tell how to present or
// parse its value. A name that is not found gives an empty result.
std::optional<GameSwitchKind> KindOfGameSwitch(std::string_view name) {
    if (name == "levelSlideDirect") return GameSwitchKind::Int;
    const auto it = Members().find(name);
    if (it == Members().end()) return std::nullopt;
    // The kind comes from the type of the member pointer alone: declval stands inside decltype, so
    // nothing is evaluated. A new member type in the variant would fall into the last branch and
    // count as Float.
    return std::visit(
        [](auto member) {
            using T = std::remove_reference_t<decltype(std::declval<Game&>().*member)>;
            if constexpr (std::is_same_v<T, bool>)
                return GameSwitchKind::Bool;
            else if constexpr (std::is_same_v<T, int>)
                return GameSwitchKind::Int;
            else
                return GameSwitchKind::Float;
        },
        it->second);
}

// Writes the current values under the same names that SetGameSwitch takes, so the two can be
// compared key by key. The attConfig entry is extra: it is shown here but cannot be set by name.
engine::Json GameSwitchesJson(const Game& game) {
    engine::Json out = engine::Json::object();
    // Enums are written as the numbers SetGameSwitch accepts for them.
    out["levelSlideDirect"] = static_cast<int>(game.levelSlideDirect);
    out["modeGame"] = static_cast<int>(game.modeGame);
    // Not a structured binding: clang before 16 cannot capture one.
    for (const auto& entry : Members()) {
        const auto& name = entry.first;
        // Each value keeps its own type, so a bool becomes true or false and not 1 or 0.
        std::visit([&out, &game, &name](auto m) { out[name] = game.*m; }, entry.second);
    }
    // The pointer may be null, and then the key is still written, with a null value, so a reader
    // finds it either way. The titles and texts of the entry are left out.
    if (game.attConfig) {
        const ATTConfig& att = *game.attConfig;
        out["attConfig"] = {{"type", static_cast<int>(att.type)},
                            {"condition", att.condition},
                            {"isShowPopup", att.isShowPopup},
                            {"coolDownInMin", att.coolDownInMin}};
    } else {
        out["attConfig"] = nullptr;
    }
    return out;
}

// The two enum switches come first, as they are not in the table. The rest follow in the map's key
// order, which is alphabetical by character code and not the order in which the table lists them.
std::vector<std::string> GameSwitchNames() {
    std::vector<std::string> names{"levelSlideDirect", "modeGame"};
    for (const auto& [name, member] : Members()) names.push_back(name);
    return names;
}

}  // namespace game::core::Tarn
