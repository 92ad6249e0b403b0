#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/config/game_enums.h"
#include "game/core/record/date_time.h"
#include "game/core/record/live_data.h"
#include "puzzle/level_data.h"

namespace game::core {

struct GameConfig;
namespace Tarn {
struct Game;
}

struct HintSkillData {
    HintSkillType skillType = HintSkillType::Setting;
    int amount = 0;

    HintSkillData() = default;
    explicit HintSkillData(HintSkillType type) : skillType(type) {}
    bool operator==(const HintSkillData&) const = default;
};

// Everything the game remembers about the player between sessions. One
// instance lives in the Pool; the whole game reads and changes it in place, and
// the data controller stores it when the app pauses or quits, and at the end
// of a frame that changed coins, stocks, owned items or lives. Member names
// are the keys of its stored JSON form (record_json.h), misspellings
// included, so they never change.
struct PlayerSecret {
    std::optional<std::string> lastVersion;
    std::int64_t money = 0;
    int level = 0;  // 0-based; the player sees level + 1
    int highestLevel = 0;
    bool isAddOneTube = false;
    int currentBallType = 0;
    int currentTubeType = 0;
    ThemeType currentThemeType = ThemeType::None;
    std::optional<std::vector<int>> unlockedBall;
    std::optional<std::vector<int>> unlockedTube;
    std::optional<std::vector<ThemeType>> unlockedTheme;
    bool haveAlreadyRate = false;
    std::optional<std::vector<int>> levelShowRate;
    bool isSoundOn = false;
    bool isHapticFeedback = false;
    bool isSetSoundDefault = false;
    bool isSetHapticDefault = false;
    // Colour symbols on the liquids; none until the player chooses, and
    // until then the desktop's wish for high contrast decides.
    std::optional<bool> isColorSymbols;
    float giftProgressValue = 0;
    std::optional<std::vector<HintSkillData>> listHintSkill;
    std::optional<puzzle::LevelData> lastLevelHintData;
    int lastLevelHint = 0;  // 1-based level the saved hint position belongs to
    std::optional<LiveData> liveData;
    DateTime lastTimeShowATTPopup;
    int interCount = 0;
    int rewardCount = 0;
    bool isShowATT = false;
    int launchCount = 0;
    int showAttPopupCount = 0;
    int curentLives = 5;
    std::optional<std::string> oldTimeLives;
    std::optional<std::string> endTimeFreeLives;
    int bossterMove = 0;
    int bossterTime = 0;
    int bossterAddTube = 0;
    int skillShuffle = 0;
    int skillFreeze = 0;
    int skillUndo = 0;
    int numberTutShuffle = 0;
    std::string playerLbID;
    std::string playerLbName;
    std::optional<std::string> playerLbCountry;
    int numberInterShow = 0;
    DateTime currentInterShowDate;
    // Motion settings: no shakes, rain or pulses, shorter slides; and how
    // fast the pour animations play (one of kPourSpeeds).
    bool isReducedMotion = false;
    bool isSetReducedMotionDefault = false;
    float pourSpeed = 1;

    // The pour speeds the settings cycle through, slowest first.
    static constexpr std::array<float, 3> kPourSpeeds{1.0f, 1.5f, 2.0f};

    int levelUser() const { return level + 1; }
    int LevelName() const { return level + 1; }

    // The fix-up after every load: fills what an older or new record lacks
    // and settles a level left while a life was committed to it.
    void AfterInit();
    void AfterInit(const Tarn::Game& game, const GameConfig& config);

    const puzzle::LevelData* GetLevelHint() const;
    void SaveLevelHint() { lastLevelHint = level + 1; }
    bool IsPlayLevelFirstTime() const { return highestLevel < level; }
    void SetHighestLevel() { highestLevel = level; }

    HintSkillData* GetHintSkillData(HintSkillType skillType);
    bool IsCanUseHintSkill(HintSkillType skillType);
    void AddHintSkill(HintSkillType skillType, int addAmount);
    void UseHintSkill(HintSkillType skillType);

    void SetSound() { isSoundOn = !isSoundOn; }
    void SetReducedMotion() { isReducedMotion = !isReducedMotion; }
    // The next of kPourSpeeds, back to the first after the last.
    void CyclePourSpeed();
    // pourSpeed when it is one of kPourSpeeds, else the first.
    float PourSpeed() const;
    // Reduced motion on when the desktop asks for it, once: the player's own
    // choice wins from then on.
    void SetDefaultReducedMotion(bool desktopAsks);
    // Whether the desktop asks for reduced motion; the shell sets it before
    // the record loads, and every load applies it (once, as above).
    static void SetDesktopReducedMotion(bool asks);
    static bool DesktopReducedMotion();
    void SetHapticFeedback() { isHapticFeedback = !isHapticFeedback; }
    void SetDefaultSoundAndVibrate();
    void SetDefaultSoundAndVibrate(const Tarn::Game& game);
    bool IsColorSymbols() const { return isColorSymbols.value_or(ColorSymbolsDefault()); }
    void SetColorSymbols(bool on) { isColorSymbols = on; }
    // What a record without a choice shows: set once at start from the
    // desktop's contrast setting, off until then.
    static void SetColorSymbolsDefault(bool on);
    static bool ColorSymbolsDefault();
    // One light haptic tick when the player allows them.
    void Haptic() const;
    // What plays a tick on this platform; nothing until the shell sets it.
    static void SetHapticPlayer(std::function<void()> player);

    void AddGiftProgressValue(float value);
    void ResetGiftProgress() { giftProgressValue = 0; }

    // Switches to another tube skin out of tubeSkinCount: with the newer
    // shop tab an owned-for-the-first-time one (kept when all are owned),
    // otherwise any other one.
    void ChangeTubeId(int tubeSkinCount);
    void ChangeTubeId(int tubeSkinCount, bool isHaveNewShopTab);

    void CheckResetNumberInterShow();
    int GetNumberInterShow();
    void IncreaseNumberInterShow(int value);
};

}  // namespace game::core
