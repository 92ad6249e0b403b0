/*
 * Repairs the loaded player record and carries out the rules for changing it. AfterInit fills
 * missing parts and settles the lives, and the other methods then work on the record in place. The
 * haptic player and the two desktop defaults are shared by the whole process and are not part of
 * the record, so they have to be set again in each run.
 */
#include "game/core/record/player_secret.h"

#include <algorithm>
#include <iterator>

#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/registry/pool.h"
#include "puzzle/random_utils.h"

namespace game::core {

namespace {

// A function-local static is built on first use, so setting the player does not depend on the
// order in which globals are initialised.
std::function<void()>& HapticPlayer() {
    static std::function<void()> player;
    return player;
}

template <typename T>
void AppendIfMissing(std::vector<T>& list, T value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

bool& DesktopReducedMotionFlag() {
    static bool asks = false;
    return asks;
}

bool& ColorSymbolsDefaultFlag() {
    static bool on = false;
    return on;
}

}  // namespace

void PlayerSecret::AfterInit() { AfterInit(Pool::Get<Tarn::Game>(), Pool::Get<GameConfig>()); }

void PlayerSecret::AfterInit(const Tarn::Game& game, const GameConfig& config) {
    if (!levelShowRate) levelShowRate.emplace();
    // A hand-edited or damaged speed plays at the normal speed.
    pourSpeed = PourSpeed();
    // Reads the process-wide flag, so a wish set after this call waits for the next load.
    SetDefaultReducedMotion(DesktopReducedMotion());
    if (!unlockedBall) unlockedBall = std::vector<int>{0};
    if (!unlockedTube) unlockedTube = std::vector<int>{0};
    if (currentThemeType == ThemeType::None) {
        currentThemeType = game.isDefaultThemeDay ? ThemeType::Day : ThemeType::NightV1;
    }
    if (!unlockedTheme) {
        unlockedTheme = std::vector<ThemeType>{ThemeType::Day, ThemeType::NightV1};
    } else {
        // A stored list may lack the two basic themes; they are added at its end without
        // duplicates, and the other entries stay.
        AppendIfMissing(*unlockedTheme, ThemeType::Day);
        AppendIfMissing(*unlockedTheme, ThemeType::NightV1);
    }
    if (!listHintSkill) {
        listHintSkill.emplace();
        for (const HintSkillInfo& skill : config.hintSkillConfig.listSkill)
            listHintSkill->emplace_back(skill.skillType);
    }
    if (liveData) {
        // The app ended during a level that held a life.
        liveData->CheckQuitIngame();
        // Credits come after the charge so that the cap does not swallow one. With maxLive 5, 4
        // lives and 2 regenerated, this gives 3 + 2 = 5; the other order would cap at 5 and then
        // drop to 4.
        liveData->CheckAddLife();
    } else {
        liveData.emplace();
        liveData->Init();
    }
}

// The saved hint counts only for the current level: with level 4, lastLevelHint has to be 5. The
// pointer leads into the record and is invalid once the hint data is replaced or cleared.
const puzzle::LevelData* PlayerSecret::GetLevelHint() const {
    if (lastLevelHint != level + 1 || !lastLevelHintData) return nullptr;
    return &*lastLevelHintData;
}

// Gives null for a missing list or an unknown type. The pointer leads into the vector, so do not
// keep it across changes to the list.
HintSkillData* PlayerSecret::GetHintSkillData(HintSkillType skillType) {
    if (!listHintSkill) return nullptr;
    const auto it = std::find_if(listHintSkill->begin(), listHintSkill->end(),
                                 [skillType](const HintSkillData& data) { return data.skillType == skillType; });
    return it == listHintSkill->end() ? nullptr : &*it;
}

bool PlayerSecret::IsCanUseHintSkill(HintSkillType skillType) {
    const HintSkillData* data = GetHintSkillData(skillType);
    return data && data->amount > 0;
}

void PlayerSecret::AddHintSkill(HintSkillType skillType, int addAmount) {
    if (HintSkillData* data = GetHintSkillData(skillType)) data->amount += addAmount;
}

// Takes one without looking at the stock; ask IsCanUseHintSkill first.
void PlayerSecret::UseHintSkill(HintSkillType skillType) {
    if (HintSkillData* data = GetHintSkillData(skillType)) data->amount -= 1;
}

void PlayerSecret::SetDefaultSoundAndVibrate() { SetDefaultSoundAndVibrate(Pool::Get<Tarn::Game>()); }

void PlayerSecret::SetDefaultSoundAndVibrate(const Tarn::Game& game) {
    // A default that is off is looked at again next time: a later build may
    // switch it on.
    if (!isSetHapticDefault && game.isHapticFeedbackDefaultOn) {
        isSetHapticDefault = true;
        isHapticFeedback = true;
    }
    if (!isSetSoundDefault && game.isSoundDefaultOn) {
        isSetSoundDefault = true;
        isSoundOn = true;
    }
}

float PlayerSecret::PourSpeed() const {
    // Exact comparison is enough because 1, 1.5 and 2 have exact float forms.
    const bool offered = std::find(kPourSpeeds.begin(), kPourSpeeds.end(), pourSpeed) != kPourSpeeds.end();
    return offered ? pourSpeed : kPourSpeeds.front();
}

void PlayerSecret::CyclePourSpeed() {
    // Searches for the checked speed, not the raw member, so the search finds an entry and
    // std::next stays in range. A stored 3 counts as 1 and moves on to 1.5.
    const auto at = std::find(kPourSpeeds.begin(), kPourSpeeds.end(), PourSpeed());
    pourSpeed = std::next(at) == kPourSpeeds.end() ? kPourSpeeds.front() : *std::next(at);
}

// The flag is set only when the wish is applied, so a desktop that asks for the first time later
// still gets its one turn.
void PlayerSecret::SetDefaultReducedMotion(bool desktopAsks) {
    if (isSetReducedMotionDefault || !desktopAsks) return;
    isSetReducedMotionDefault = true;
    isReducedMotion = true;
}

void PlayerSecret::Haptic() const {
    // Calling an empty std::function throws, hence the test before the call.
    if (isHapticFeedback && HapticPlayer()) HapticPlayer()();
}

void PlayerSecret::SetColorSymbolsDefault(bool on) { ColorSymbolsDefaultFlag() = on; }

void PlayerSecret::SetDesktopReducedMotion(bool asks) { DesktopReducedMotionFlag() = asks; }

bool PlayerSecret::DesktopReducedMotion() { return DesktopReducedMotionFlag(); }

bool PlayerSecret::ColorSymbolsDefault() { return ColorSymbolsDefaultFlag(); }

void PlayerSecret::SetHapticPlayer(std::function<void()> player) { HapticPlayer() = std::move(player); }

// Capped at a full bar: 0.75 plus 0.5 gives 1.
void PlayerSecret::AddGiftProgressValue(float value) { giftProgressValue = std::min(1.0f, giftProgressValue + value); }

void PlayerSecret::ChangeTubeId(int tubeSkinCount) {
    ChangeTubeId(tubeSkinCount, Pool::Get<Tarn::Game>().isHaveNewShopTab);
}

void PlayerSecret::ChangeTubeId(int tubeSkinCount, bool isHaveNewShopTab) {
    if (!unlockedTube) unlockedTube.emplace();
    if (isHaveNewShopTab) {
        std::vector<int> notOwned;
        for (int skin = 0; skin < tubeSkinCount; ++skin)
            if (std::find(unlockedTube->begin(), unlockedTube->end(), skin) == unlockedTube->end())
                notOwned.push_back(skin);
        if (notOwned.empty()) return;  // every skin owned: keep the current one
        currentTubeType = puzzle::RandomUtils::Sample(notOwned);
        unlockedTube->push_back(currentTubeType);
        return;
    }
    if (tubeSkinCount < 2) return;  // no other skin to change to
    const int step = puzzle::RandomHelper::Range(1, tubeSkinCount);
    // The second modulo brings a negative stored skin into range. With 4 skins and step 2, skin 3
    // becomes 1, and -7 becomes -1, then 3.
    currentTubeType = ((currentTubeType + step) % tubeSkinCount + tubeSkinCount) % tubeSkinCount;
}

void PlayerSecret::CheckResetNumberInterShow() {
    const DateTime today = DateTime::Now().Date();
    // Compares ticks alone, because a stored date may carry a different kind from today's local
    // one. A clock set back to an earlier day resets the count too.
    if (currentInterShowDate.Date().ticks != today.ticks) {
        currentInterShowDate = today;
        numberInterShow = 0;
    }
}

int PlayerSecret::GetNumberInterShow() {
    CheckResetNumberInterShow();
    return numberInterShow;
}

// The day is checked before adding, so the first show of a new day counts from 0.
void PlayerSecret::IncreaseNumberInterShow(int value) {
    CheckResetNumberInterShow();
    numberInterShow += value;
}

}  // namespace game::core
