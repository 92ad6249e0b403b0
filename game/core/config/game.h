#pragma once

#include <optional>

#include "engine/core/math.h"
#include "game/core/config/att_config.h"
#include "game/core/config/game_enums.h"
#include "game/core/config/inter_delay_config.h"

namespace game::core::Tarn {

enum class SlideDirect { Up = 0, Down = 1, Left = 2, Right = 3 };

// The run's switchboard: created with these defaults at start-up, set by the
// A/B tests and the developer menu, read everywhere, never stored. It also
// carries the level's move count, move limit and countdown, which the
// remote configuration and the analytics events name; the level itself is
// game/play's LevelSession.
// Fields marked "unread" are kept because the A/B tests and the developer
// menu name them.
struct Game {
    bool isDebugReset = false;   // while set the player record is never saved
    int emptyData = 0;           // unread
    float timeDelayFullAds = 0;  // unread
    int countMove = 0;
    bool isPourAllWater = true;
    bool isHaveAdsOneTube = true;
    bool isWatchAdsOneTube = false;  // unread
    bool ishaveDynamicInter = false;
    bool isDifficultyZeph = false;
    bool isColorNightV1 = false;
    SlideDirect levelSlideDirect = SlideDirect::Left;
    // The levels' mode: normal play, against the clock or against a move
    // limit. The game controller takes it when it starts.
    ModeGame modeGame = ModeGame::Normal;
    std::optional<InterDelayConfig> interDelayConfig;
    float delayInterstitial = 60;  // unread
    int abVersion = 0;
    bool isHaveTutorial = false;
    bool isHaveShop = false;
    bool isHaveDynamicPourSpeed = false;
    int difficultyVersion = 0;
    bool isHaveUndo = false;
    bool isHaveAddMoneyEffect = true;
    bool isHaveEffectReceiveItemInShop = true;
    bool isHaveButtonSetting = false;  // unread
    int animDataVersion = 0;
    bool isHaveSound = false;
    bool isHaveLevelList = false;
    bool isHapticFeedbackDefaultOn = false;
    bool isSoundDefaultOn = true;
    int gameOverScreenVersion = 1;
    bool isHaveStarRating = false;  // unread
    bool isHaveLevelGift = true;
    bool isHaveNewShopTab = true;
    bool isTubeBuyInShop = true;  // unread
    bool isHaveNotification = true;
    bool isHaveIdleAnimation = false;
    bool isHaveIdleAnimationAllLayer = false;
    bool isDynamicPouringEnhanced = false;
    float tweenScaleDynamicPouring = 3;
    bool isWaterBall = true;
    bool isMultiTube = true;
    bool isNewWaterIn = true;
    bool isHaveInvalidMove = true;
    int numWrongMoveShowInvalid = 2;  // unread
    int levelOffInvalid = 20;
    float invalidAnimMoveTime = 0.2f;
    float invalidAnimStayTime = 0.5f;
    bool isHaveBubbleTube = false;
    bool isSurfaceBubbleOnPouring = false;
    bool isWaterSplashOnPouring = false;
    bool isSplitItRight = false;
    bool isTubeGoBackUpperPos = false;
    bool isSplitItRightSound = false;
    bool isHaveHintBuyImmediately = false;
    bool isHaveHintUseImmediately = false;
    bool isHaveHintWithPopupUse = false;
    bool isHaveSettingInHint = false;
    bool isHaveRestartInHint = false;
    bool isUseRoundSetting = false;
    bool isHaveLive = false;
    bool isShowThemeInShopTopBar = false;
    bool isHaveLevelSlide = false;
    bool isHaveResetLevelHint = false;
    bool isTwoWaterLayer = false;
    bool isNewDefaultTube = false;
    bool isHaveProgressAge = false;
    bool isHaveSealCompletedTube = false;
    bool isCanShow3Row = false;
    bool isDefaultThemeDay = false;
    int newTubeIndex = 0;
    bool isHavePseudoRandomColor = false;
    bool isHavePseudoRandomTube = false;
    int soundVer = 1;
    std::optional<ATTConfig> attConfig;
    bool isVornMainUI = false;
    int tubeSkinVer = 0;
    bool isNewDefaultTubeV2 = false;
    bool isVornDefaultBG = false;
    bool isNewLevelGenerator = false;
    int levelMove = 5;
    float timeTotal = 50;
    float timeBonusTotal = 0;
    int maxLives = 5;
    float secondRestoreLives = 5000;
    int shuffleAnimVer = 3;
    int levelFreeLive = 3;
    int timeFreeLiveAfterLevel = 1200;
    int timerVersion = 0;

    // Seconds to wait between interstitials. With dynamic pacing the wait
    // grows with the interstitials shown today, which asks the player record
    // (and may start its new day).
    float DelayInterstitial() const;
    engine::Vec2 LevelSlideDirect() const;
    bool IsHaveHintSkill() const {
        return isHaveHintBuyImmediately || isHaveHintUseImmediately || isHaveHintWithPopupUse;
    }
    bool IsHaveHintSkillWithPopup() const { return isHaveHintUseImmediately || isHaveHintWithPopupUse; }
    bool IsHaveRoundSetting() const { return isHaveSettingInHint && isUseRoundSetting; }
    bool IsShowCoinBarInMain() const { return IsHaveHintSkill() || isHaveLive; }
    bool IsOutOfMove() const { return countMove >= levelMove; }
};

// The pacing rule alone: the wait after n interstitials today.
float DelayForInterstitialCount(const InterDelayConfig& config, int shownToday);

}  // namespace game::core::Tarn

namespace game::core {
using Tarn::Game;
using Tarn::SlideDirect;
}  // namespace game::core
