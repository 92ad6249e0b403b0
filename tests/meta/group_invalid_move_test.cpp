/*
 * Checks the banner that slides in with a message, stays, leaves and then calls back. The tests
 * step the scene by frames of 1/60 s and compare its height, text and callbacks with the move and
 * stay times given to Show.
 */
#include "meta/end_level/group_invalid_move.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "tests/engine/scene_fixture.h"

namespace {

class InvalidMoveBanner : public ::testing::Test, public engine::testing::SceneFixture {
protected:
    InvalidMoveBanner() {
        engine::Node& group = scene.Root().AddChild("GroupInvalidMove");
        banner = &group.AddComponent<meta::GroupInvalidMove>();
        banner->animObj = &group.AddChild("Banner");
        banner->content = &banner->animObj->AddChild("Text").AddComponent<engine::Text>();
        banner->animObj->SetActive(false);
    }
    meta::GroupInvalidMove* banner = nullptr;
};

TEST_F(InvalidMoveBanner, DropsInStaysAndLeavesThenReports) {
    int done = 0;
    banner->Show(0.2f, 0.5f, "Wrong Color", [&done] { ++done; });
    EXPECT_EQ(banner->content->text, "Wrong Color");
    EXPECT_TRUE(banner->IsShowing());
    EXPECT_FLOAT_EQ(banner->animObj->transform.anchoredPosition.y, -320);
    // 15 steps are 0.25 s, just past the 0.2 s move.
    Step(15);
    EXPECT_NEAR(banner->animObj->transform.anchoredPosition.y, 0, 1e-3) << "in after the move time";
    // 35 steps in all are 0.58 s, still short of the 0.7 s at which the stay ends.
    Step(20);
    EXPECT_NEAR(banner->animObj->transform.anchoredPosition.y, 0, 1e-3) << "staying";
    Step(25);
    EXPECT_FALSE(banner->IsShowing());
    EXPECT_EQ(done, 1);
}

TEST_F(InvalidMoveBanner, ANewMessageFinishesTheRunningOneFirst) {
    std::vector<std::string> done;
    banner->Show(0.2f, 0.5f, "Wrong Color", [&done] { done.push_back("first"); });
    // 10 steps are 0.17 s, so the first banner is still moving in when the second message comes.
    Step(10);
    banner->Show(0.2f, 0.5f, "Tube Is Full", [&done] { done.push_back("second"); });
    // The first callback has run by the time the second Show returns; no step is needed.
    EXPECT_EQ(done, std::vector<std::string>{"first"});
    EXPECT_TRUE(banner->IsShowing());
    EXPECT_EQ(banner->content->text, "Tube Is Full");
    Step(60);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
