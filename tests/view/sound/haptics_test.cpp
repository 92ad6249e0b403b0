/*
 * Checks that a haptic request on a player record reaches the view's tick counter only while that
 * record allows it, and that a tick is logged with its running number.
 */
#include <gtest/gtest.h>

#include "game/core/record/player_secret.h"
#include "tests/game/support/engine_log_capture.h"
#include "view/sound/haptics.h"

namespace {

class HapticsTest : public ::testing::Test {
protected:
    HapticsTest() {
        view::ResetHapticTickCount();
        view::InstallHaptics();
    }
    ~HapticsTest() override {
        // The haptic player is set on the class, not on one record, so it would otherwise outlast
        // this test.
        game::core::PlayerSecret::SetHapticPlayer({});
        view::ResetHapticTickCount();
    }
};

TEST_F(HapticsTest, ATickPlaysOnlyWhenThePlayerAllowsIt) {
    game::core::PlayerSecret record;
    record.isHapticFeedback = false;
    record.Haptic();
    EXPECT_EQ(view::HapticTickCount(), 0);

    fizzwell::testing::EngineLogCapture log;
    record.isHapticFeedback = true;
    record.Haptic();
    record.Haptic();
    EXPECT_EQ(view::HapticTickCount(), 2);
    EXPECT_TRUE(log.Contains("debug haptic: light impact #2")) << log.Text();
}

}  // namespace
