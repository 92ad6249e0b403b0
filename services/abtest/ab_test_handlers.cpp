// The handler table of the A/B tests: which switches each group sets, and
// what every finished test leaves behind.
#include "services/abtest/ab_test_handlers.h"

#include "game/core/record/player_secret.h"

namespace services {

using game::core::ThemeType;

// The functions made by Build capture this object, so they must not be called once it is gone.
ABTestHandlers::ABTestHandlers(ABTestTargets& targets) : m_T(targets) { Build(); }

void ABTestHandlers::Update(int testNumber, int group) const {
    // Test numbers start at 1 and the table at 0, so test 20 is entry 19. Other numbers are
    // ignored, including that of the newest test, which has no entry and goes through
    // UpdateNewest.
    if (testNumber >= 1 && testNumber <= HandlerCount()) m_Updates[static_cast<std::size_t>(testNumber - 1)](group);
}

void ABTestHandlers::Result(int testNumber) const {
    if (testNumber >= 1 && testNumber <= HandlerCount()) m_Results[static_cast<std::size_t>(testNumber - 1)]();
}

void ABTestHandlers::UpdateNewest(int group) const { m_Newest(group); }

void ABTestHandlers::UpdateAbTestAdOneTube() const {
    if (m_T.hooks.layoutAdsOneTube) m_T.hooks.layoutAdsOneTube(m_T.game.isHaveAdsOneTube);
}

void ABTestHandlers::UpdateUndoButton() const {
    if (m_T.hooks.showUndoButton) m_T.hooks.showUndoButton(m_T.game.isHaveUndo);
}

void ABTestHandlers::ResetTheme() const {
    // There is no record to hold a theme without a player, so the hook is not called either.
    if (!m_T.player) return;
    ThemeType& theme = m_T.player->currentThemeType;
    // Only these three themes follow the test's default; any other theme the player has is kept.
    // With isDefaultThemeDay set, NightV1 becomes Day. The hook runs in both cases.
    if (theme == ThemeType::None || theme == ThemeType::Day || theme == ThemeType::NightV1)
        theme = m_T.game.isDefaultThemeDay ? ThemeType::Day : ThemeType::NightV1;
    if (m_T.hooks.applyTheme) m_T.hooks.applyTheme(theme);
}

void ABTestHandlers::UpdateTubeSkinVer(int ver) const {
    m_T.game.tubeSkinVer = ver;
    // Only version 1 touches this switch, and other versions do not clear it.
    if (ver == 1) m_T.game.isNewDefaultTube = true;
}

void ABTestHandlers::SetAttConfig(int index) const {
    const game::core::ATTConfig* config = m_T.attSet ? m_T.attSet->GetConfig(index) : nullptr;
    if (config)
        m_T.game.attConfig = *config;
    else
        m_T.game.attConfig.reset();
}

void ABTestHandlers::Build() {
    // Each test below adds one update and one result, even if empty, since its place in both lists
    // is its number. The functions outlive Build, so the local helpers are captured by value; g is
    // a reference, so capturing it reaches the game object itself.
    auto& g = m_T.game;
    const auto refreshWaterBall = [this] {
        if (m_T.hooks.refreshWaterBall) m_T.hooks.refreshWaterBall();
    };
    const auto none = [](int) {};
    const auto noResult = [] {};

    // 1: UpdateAbValue20200519 / ResultAbValue20200519
    m_Updates.push_back([this, &g](int v) {
        // Groups 1 to 3 turn on one switch apiece and group 0 none. The hook call comes last
        // because it passes on the first switch.
        g.isHaveAdsOneTube = v == 1;
        g.isDifficultyZeph = v == 2;
        g.isColorNightV1 = v == 3;
        UpdateAbTestAdOneTube();
    });
    m_Results.push_back([this, &g] {
        g.isHaveAdsOneTube = true;
        g.isDifficultyZeph = true;
        // Off only for now: the result of test 7 turns it on for players who have moved past that
        // test.
        g.isColorNightV1 = false;
        UpdateAbTestAdOneTube();
    });
    // 2: 20200522
    m_Updates.push_back([&g](int v) {
        g.isHaveTutorial = v == 1;
        g.ishaveDynamicInter = v == 2;
        g.difficultyVersion = v == 3 ? 7 : 3;
        g.isHaveDynamicPourSpeed = v == 4;
    });
    // Leaves the switches alone; the result of test 3 settles the tutorial and ishaveDynamicInter,
    // among others.
    m_Results.push_back(noResult);
    // 3: 20200526
    m_Updates.push_back([this, &g](int v) {
        g.isHaveTutorial = v == 1;
        g.ishaveDynamicInter = v == 2;
        g.isHaveShop = v == 3;
        g.isHaveDynamicPourSpeed = v == 4;
        UpdateUndoButton();
    });
    m_Results.push_back([this, &g] {
        g.isHaveSound = true;
        g.isHaveTutorial = true;
        g.ishaveDynamicInter = true;
        g.isHaveShop = true;
        g.isHaveDynamicPourSpeed = false;
        if (m_T.hooks.hidePlayShopButton) m_T.hooks.hidePlayShopButton();
    });
    // 4: 20200602
    m_Updates.push_back([this, &g](int v) {
        // Group 0 keeps sound on by default with the other switches off. Group 3 is the one that
        // starts with sound off, and group 2 the one with animation data 2.
        g.isHaveUndo = v == 1;
        g.isSoundDefaultOn = v != 3;
        g.isHaveLevelGift = v == 4;
        g.animDataVersion = v == 2 ? 2 : 1;
        UpdateUndoButton();
    });
    m_Results.push_back([this, &g] {
        g.isHaveUndo = true;
        g.isSoundDefaultOn = false;
        g.isHaveLevelGift = false;
        g.animDataVersion = 1;
        UpdateUndoButton();
    });
    // 5: 20200616
    m_Updates.push_back([&g](int v) {
        g.isHaveDynamicPourSpeed = v == 1;
        g.isHaveIdleAnimationAllLayer = v == 3;
        // Reads the switch set on the line before, so the order matters: group 3 turns on both and
        // group 2 only this one.
        g.isHaveIdleAnimation = v == 2 || g.isHaveIdleAnimationAllLayer;
    });
    m_Results.push_back([&g] {
        g.isHaveDynamicPourSpeed = true;
        g.isHaveIdleAnimation = false;
        g.isHaveIdleAnimationAllLayer = false;
    });
    // 6: 20200623
    m_Updates.push_back([&g](int v) {
        // Group 0 has the dynamic speed without the enhancement and group 1 has neither. Groups 2
        // and 3 have both, with scales 3 and 6; the result below equals group 3.
        g.isHaveDynamicPourSpeed = v != 1;
        g.isDynamicPouringEnhanced = v == 2 || v == 3;
        g.tweenScaleDynamicPouring = v == 3 ? 6.0f : 3.0f;
    });
    m_Results.push_back([&g] {
        g.isHaveDynamicPourSpeed = true;
        g.isDynamicPouringEnhanced = true;
        g.tweenScaleDynamicPouring = 6;
    });
    // 7: 20200714
    m_Updates.push_back([&g, refreshWaterBall](int v) {
        g.isWaterBall = v == 1;
        // Group 1 switches off what the result of test 6 turned on just before; the other groups
        // keep it.
        if (g.isWaterBall) {
            g.isHaveDynamicPourSpeed = false;
            g.isDynamicPouringEnhanced = false;
        }
        refreshWaterBall();
    });
    m_Results.push_back([&g, refreshWaterBall] {
        g.isWaterBall = false;
        g.isColorNightV1 = true;
        refreshWaterBall();
    });
    // 8: 20200804
    m_Updates.push_back([&g](int v) {
        g.isHaveIdleAnimationAllLayer = v == 1;
        g.isMultiTube = v == 2;
    });
    // The same switches as group 2.
    m_Results.push_back([&g] {
        g.isHaveIdleAnimationAllLayer = false;
        g.isMultiTube = true;
    });
    // 9: 20200812
    m_Updates.push_back([&g](int v) {
        g.isMultiTube = v != 1;
        g.isHaveLevelGift = v == 2;
        g.isSurfaceBubbleOnPouring = v == 3;
        g.isHaveBubbleTube = v == 4;
        g.isWaterSplashOnPouring = v == 5;
        g.isHaveInvalidMove = v == 6;
    });
    // A mix that no single group had: the level gift of group 2 together with the bubble tube of
    // group 4.
    m_Results.push_back([&g] {
        g.isMultiTube = true;
        g.isHaveLevelGift = true;
        g.isHaveBubbleTube = true;
        g.isSurfaceBubbleOnPouring = false;
        g.isWaterSplashOnPouring = false;
        g.isHaveInvalidMove = false;
    });
    // 10: 20200821
    m_Updates.push_back([&g](int v) {
        // Both switches get the value of the whole range check, as assignment binds last. Group 2
        // thus has the gift and all three bubble and splash effects, and group 3 the same without
        // the bubble tube.
        g.isHaveLevelGift = g.isSurfaceBubbleOnPouring = v >= 1 && v <= 3;
        g.isHaveBubbleTube = v == 2;
        g.isWaterSplashOnPouring = v == 2 || v == 3;
        g.isSplitItRight = v == 4 || v == 5;
        g.isTubeGoBackUpperPos = v == 5;
        g.isSplitItRightSound = v == 6;
    });
    m_Results.push_back([&g] {
        g.isHaveLevelGift = g.isSurfaceBubbleOnPouring = g.isHaveBubbleTube = g.isWaterSplashOnPouring = false;
        g.isSplitItRight = g.isTubeGoBackUpperPos = g.isSplitItRightSound = false;
    });
    // 11: 20200903
    m_Updates.push_back([&g](int v) {
        // Here group 0 is the one with everything on; the result below matches the other groups.
        g.isWaterSplashOnPouring = g.isHaveBubbleTube = g.isSurfaceBubbleOnPouring = g.isHaveLevelGift = v == 0;
    });
    m_Results.push_back([&g] {
        g.isWaterSplashOnPouring = g.isHaveBubbleTube = g.isSurfaceBubbleOnPouring = g.isHaveLevelGift = false;
    });
    // 12: 20200923
    m_Updates.push_back([&g](int v) {
        g.isSurfaceBubbleOnPouring = g.isHaveBubbleTube = g.isWaterSplashOnPouring = v == 0;
        g.isHapticFeedbackDefaultOn = v == 2;
        g.isHaveResetLevelHint = g.isHaveHintBuyImmediately = v == 4;
        // Groups 1, 3 and 4 get the level gift. Group 4 adds both hint switches, group 2 has only
        // haptic feedback and group 0 only the three pouring effects.
        g.isHaveLevelGift = v == 1 || v > 2;
    });
    m_Results.push_back([&g] {
        g.isSurfaceBubbleOnPouring = g.isHaveBubbleTube = g.isWaterSplashOnPouring = false;
        g.isHapticFeedbackDefaultOn = g.isHaveResetLevelHint = g.isHaveHintBuyImmediately = false;
        g.isHaveLevelGift = false;
    });
    // 13: 20201008
    m_Updates.push_back([&g](int v) {
        // Group 1 has only haptic feedback. Groups 2 to 5 add the gift and the shop: 2 and 3 use
        // hints immediately, 4 and 5 through the popup, and 3 and 5 also have isHaveLive. The
        // result equals group 0.
        g.isHapticFeedbackDefaultOn = v != 0;
        g.isHaveLive = v == 3 || v == 5;
        g.isHaveLevelGift = g.isHaveShop = v > 1;
        g.isHaveHintUseImmediately = v == 2 || v == 3;
        g.isHaveHintWithPopupUse = v == 4 || v == 5;
    });
    m_Results.push_back([&g] {
        g.isHapticFeedbackDefaultOn = g.isHaveLive = g.isHaveLevelGift = g.isHaveShop = false;
        g.isHaveHintUseImmediately = g.isHaveHintWithPopupUse = false;
    });
    // 14: 20201028
    m_Updates.push_back([&g](int v) {
        g.isHapticFeedbackDefaultOn = v > 0;
        g.isNewDefaultTube = v == 2;
    });
    m_Results.push_back(noResult);
    // 15: 20201108
    m_Updates.push_back(none);
    // Test 15 changes nothing, but its two empty entries keep test 16 at its own number.
    m_Results.push_back(noResult);
    // 16: 20201109
    m_Updates.push_back([this, &g](int v) {
        g.isNewDefaultTube = v != 1;
        g.isDefaultThemeDay = v == 2;
        g.isCanShow3Row = v == 3;
        g.isHaveSealCompletedTube = v == 4;
        // Must follow the assignment of isDefaultThemeDay, which it reads.
        ResetTheme();
    });
    m_Results.push_back(noResult);
    // 17: 20201110
    m_Updates.push_back([&g](int v) {
        g.isNewDefaultTube = v != 0;
        // Group 3 selects index 2, as the result below does; group 0 gives -1 with the new tube
        // off.
        g.newTubeIndex = v - 1;
    });
    m_Results.push_back([&g] {
        g.isHapticFeedbackDefaultOn = false;
        g.isNewDefaultTube = true;
        g.newTubeIndex = 2;
    });
    // 18: 20201116
    m_Updates.push_back(none);
    m_Results.push_back(noResult);
    // 19: 20201129
    const auto update19 = [this, &g](int v) {
        g.isNewDefaultTube = v != 1;
        g.newTubeIndex = 0;
        g.isDefaultThemeDay = v == 2;
        g.isCanShow3Row = v == 3;
        g.isHaveSealCompletedTube = v == 4;
        g.isHaveProgressAge = v == 5;
        g.soundVer = v == 6 ? 2 : 1;
        g.isHavePseudoRandomTube = v == 7;
        g.isHavePseudoRandomColor = v == 8;
        ResetTheme();
    };
    m_Updates.push_back(update19);
    // Finishing the test means replaying group 4: the seal stays on, the new tube has index 0 and
    // soundVer is 1.
    m_Results.push_back([update19] { update19(4); });
    // 20: UpdateAbValueATT / ResultAbATT
    m_Updates.push_back([this](int v) { SetAttConfig(v); });
    m_Results.push_back([this] { SetAttConfig(0); });
    // 21: 20210106
    const auto update21 = [this, &g](int v) {
        g.isVornMainUI = v == 1;
        g.isNewDefaultTubeV2 = v == 2;
        UpdateTubeSkinVer(3);
    };
    m_Updates.push_back(update21);
    // Replays group 0, which turns both switches off but still sets tube skin 3.
    m_Results.push_back([update21] { update21(0); });
    // 22: 20210111
    const auto update22 = [this, &g](int v) {
        g.isDefaultThemeDay = v == 1;
        g.isCanShow3Row = v == 2;
        g.isHaveProgressAge = v == 3;
        g.soundVer = v == 4 ? 2 : 1;
        g.isHavePseudoRandomTube = v == 5;
        g.isHavePseudoRandomColor = v == 6;
        // Outside group 7 this also clears the two switches that test 21 sets. The result replays
        // group 0, so they end up off.
        g.isVornDefaultBG = g.isNewDefaultTubeV2 = g.isVornMainUI = v == 7;
        ResetTheme();
    };
    m_Updates.push_back(update22);
    m_Results.push_back([update22] { update22(0); });
    // 23: 20210224
    m_Updates.push_back([this](int) { ResetTheme(); });
    // This test has no switch of its own. Update and result both apply the theme again, whatever
    // the group.
    m_Results.push_back([this] { ResetTheme(); });
    // 24, the newest: 20210423
    m_Newest = [&g](int v) {
        // Group 0 gives -1 and timer 2, group 1 gives 3 and timer 2, and group 2 gives 3 and timer
        // 3. All three fields are set on every call, so the developer menu can switch groups back
        // and forth.
        g.levelFreeLive = v != 0 ? 3 : -1;
        g.timeFreeLiveAfterLevel = 1200;
        g.timerVersion = v == 2 ? 3 : 2;
    };
}

}  // namespace services
