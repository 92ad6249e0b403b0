/*
 * Fixes the numbers behind the game's choices. Several are read from JSON or text as integers and
 * cast after a range check elsewhere, so a value and its check must change together.
 */
#pragma once

namespace game::core {

enum class ModeGame { Normal = 0, Time = 1, Move = 2 };
enum class StateGame { Start = 0, Playing = 1, Pause = 2, GameOver = 3, GameOverWin = 4 };
enum class TypeBooster { AddTube = 0, Clock = 1, Step = 2, Shuffle = 3, Freeze = 4, Undo = 5, None = 6 };
enum class HintSkillType { Setting = 0, Undo = 1, Hint = 2, AddTube = 3, Restart = 4 };
// The value 3 is left out, and the loader refuses it as a reward.
enum class ShopItemType { Ball = 0, Tube = 1, Theme = 2, GoldPack = 4 };
enum class AdsEnum { BANNER_TOP, BANNER_BOTTOM, INTERSTITIAL, REWARD };

// Background themes; stored by number, so the numbers never change.
enum class ThemeType {
    None = 0,
    Day = 10,
    NightV1 = 11,
    NightV2 = 12,
    Baby = 100,
    Bee = 101,
    Candy = 102,
    Cat = 103,
    City = 104,
    Farm = 105,
    Forest = 106,
    Grey = 107,
    Ocean = 108,
    Pyramid = 109,
    Sea = 110,
    Season = 111,
    Soft = 112,
    Space = 113,
    Valley = 114,
    Violet = 115,
};

// Must accept exactly the values listed in ThemeType.
bool IsKnownThemeType(int value);
bool IsKnownHintSkillType(int value);

}  // namespace game::core
