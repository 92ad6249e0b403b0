// The remote configuration in the shipped scene, from the game's own server
// on loopback: what one start fetched sets the switches of the next, even
// without network.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/net/http_client.h"
#include "services/config/services_config.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"
#include "tests/services/online/loopback_server.h"

namespace {

using fizzwell::testing::Launch;

TEST(RemoteConfigScene, TheServersDocumentSetsTheNextStartsSwitchesAlsoOffline) {
    fizzwell::testing::LoopbackGameServer server;
    std::ofstream(server.dir.Path() / "remote_config.json")
        << R"({"isHaveInvalidMove": false, "levelOffInvalid": 7, "isHaveSound": "loud"})";
    const std::string url = server.Url() + "/remote_config.json";
    const Launch::ServicesSettings toServer = [url](services::ServicesConfig& config) {
        Launch::NoAds(config);
        config.remoteConfigUrl = url;
    };
    engine::testing::TempDir dir;
    engine::HttpClient http;
    {
        Launch first(dir.Path(), {}, nullptr, toServer, &http);
        // No check of the state before the answer: on loopback the answer
        // can arrive within the launch's own frames.
        first.UntilAnswered();
        const auto state = first.State();
        EXPECT_EQ(state.at("remoteConfig"), "fetched");
        EXPECT_EQ(state.at("switches").at("isHaveInvalidMove"), true)
            << "a fetched document counts from the next start";
    }
    server.Stop();
    Launch offline(dir.Path(), {}, nullptr, toServer, &http);
    offline.UntilAnswered();
    const auto state = offline.State();
    EXPECT_EQ(state.at("remoteConfig"), "cache");
    EXPECT_EQ(state.at("switches").at("isHaveInvalidMove"), false);
    EXPECT_EQ(state.at("switches").at("levelOffInvalid"), 7);
    EXPECT_EQ(state.at("switches").at("isHaveSound"), true) << "a value of the wrong type is never applied";
}

}  // namespace
