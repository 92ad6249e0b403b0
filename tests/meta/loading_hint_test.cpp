/*
 * Opens and closes the loading hint, checking that its flag and its visibility change together and
 * that its ring has turned more than 90 after thirty steps.
 */
#include "meta/boosters/popup_loading_hint.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "tests/engine/scene_fixture.h"

namespace {

TEST(LoadingHint, ShowsWhileTheFlagSaysAndTurnsItsRing) {
    engine::testing::SceneFixture f;
    meta::PopupLoadingHint& popup = meta::BuildPopupLoadingHint(f.scene.Root());
    EXPECT_FALSE(popup.IsShowing);
    EXPECT_FALSE(popup.IsShown());
    popup.Show();
    EXPECT_TRUE(popup.IsShowing);
    EXPECT_TRUE(popup.IsShown());
    engine::Node* ring = popup.GetNode().Find("Ring");
    ASSERT_NE(ring, nullptr);
    f.Step(30);
    EXPECT_GT(ring->transform.rotation, 90);
    popup.Hide();
    EXPECT_FALSE(popup.IsShowing);
    EXPECT_FALSE(popup.IsShown());
}

}  // namespace
