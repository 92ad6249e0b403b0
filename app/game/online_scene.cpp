/*
 * Builds the leaderboard and reminder controllers and connects the leaderboard to its pages in the
 * menus. BuildOnlineScene adds the controllers first, then a page for each pager that has a place
 * for one, then the hooks that carry data from controller to pages and the listeners that carry a
 * typed name back. The hooks hold their own copies of the page pointers, while the flag table
 * stays owned by the returned OnlineScene. LeaderboardState reads the visible result back as JSON.
 */
#include "app/game/online_scene.h"

#include <filesystem>

#include "engine/core/locale.h"
#include "engine/scene/node.h"
#include "meta/leaderboard/flag_config.h"
#include "meta/leaderboard/leaderboard_builder.h"
#include "meta/leaderboard/leaderboard_group.h"
#include "meta/shop/tab_menu.h"
#include "services/online/desktop_notification_service.h"
#include "services/online/leaderboard_controller.h"
#include "services/online/notification_controller.h"

namespace fizzwell {

// Defaulted here and not in the header, where FlagConfig is only forward declared: destroying the
// unique_ptr needs the full type.
OnlineScene::OnlineScene() = default;
OnlineScene::~OnlineScene() = default;
OnlineScene::OnlineScene(OnlineScene&&) noexcept = default;
OnlineScene& OnlineScene::operator=(OnlineScene&&) noexcept = default;

OnlineScene BuildOnlineScene(engine::Node& controllers, const engine::EngineServices& engine,
                             const services::ServicesConfig& config, const std::string& assetsDir,
                             const std::vector<meta::MainMenuPager*>& pagers) {
    OnlineScene online;
    online.flags = std::make_unique<meta::FlagConfig>(meta::LoadFlagConfig(assetsDir));
    auto& board = controllers.AddChild("LeaderboardController")
                      .AddComponent<services::LeaderboardController>(engine.http, config.hosts.leaderboardHost,
                                                                     [] { return engine::DeviceCountryCode(); });
    online.leaderboard = &board;
    // Stays null without desktop notifications; the controller below is added either way, so
    // `notifications` is set in both cases.
    std::shared_ptr<services::INotificationService> reminders;
    if (engine.notifications)
        reminders = std::make_shared<services::DesktopNotificationService>(
            *engine.notifications, (std::filesystem::absolute(assetsDir) / "art" / "icons" / "ball.svg").string());
    online.notifications = &controllers.AddChild("NotificationController")
                                .AddComponent<services::NotificationController>(std::move(reminders), "Fizzwell");
    for (meta::MainMenuPager* pager : pagers)
        if (pager && pager->leaderBoardGroup)
            online.pages.push_back(&meta::BuildLeaderboardGroup(*pager->leaderBoardGroup, *online.flags));

    // The FlagConfig sits on the heap, so this raw pointer stays valid when `online` moves to the
    // caller. Capturing `online` by reference would leave the hooks pointing at a local.
    meta::FlagConfig* flags = online.flags.get();
    const std::vector<meta::LeaderboardGroup*> pages = online.pages;
    board.hooks.init = [pages, flags] {
        flags->Init();
        for (meta::LeaderboardGroup* page : pages) page->Init();
    };
    board.hooks.setData = [pages](const std::vector<services::PlayerLbData>& top, const services::PlayerLbData& me) {
        for (meta::LeaderboardGroup* page : pages) page->SetLeaderboardData(top, me);
    };
    board.hooks.show = [pages](bool hasName) {
        for (meta::LeaderboardGroup* page : pages) page->ShowLeaderboard(hasName);
    };
    for (meta::LeaderboardGroup* page : pages) {
        // The button and the field's submit share this path. It reads the field's current value,
        // so the text handed to onSubmit is ignored.
        const auto confirm = [&board, page] {
            if (page->nameInputField) board.ConfirmName(page->nameInputField->Value());
        };
        if (page->confirmNameBtn) page->confirmNameBtn->AddListener(confirm);
        if (page->nameInputField) page->nameInputField->onSubmit = [confirm](const std::string&) { confirm(); };
    }
    return online;
}

nlohmann::json LeaderboardState(const OnlineScene& online) {
    nlohmann::json state = nlohmann::json::object();
    if (!online.leaderboard) return state;
    const services::LeaderboardController& board = *online.leaderboard;
    state["topPlayers"] = board.TopPlayers().size();
    state["mainPlayer"] = board.MainPlayer();
    for (const meta::LeaderboardGroup* page : online.pages) {
        // The keys below belong to no particular page: were two pages visible, the later one would
        // overwrite the earlier one's rows.
        if (!page->GetNode().ActiveInHierarchy()) continue;
        nlohmann::json rows = nlohmann::json::array();
        for (const meta::PlayerLB* row : page->Rows()) {
            if (!row->GetNode().ActiveSelf()) continue;
            const meta::PlayerRankLB* rank = row->playerRank;
            std::string rankText;
            // An active medal node wins over the text: with rank2 active the row reads "medal 2"
            // whatever rankTxt holds. A row without a playerRank skips the loop and keeps an empty
            // rank.
            for (int medal = 1; medal <= 3 && rank; ++medal) {
                const engine::Node* n = medal == 1 ? rank->rank1 : medal == 2 ? rank->rank2 : rank->rank3;
                if (n && n->ActiveSelf()) rankText = "medal " + std::to_string(medal);
            }
            if (rankText.empty() && rank && rank->rankTxt) rankText = rank->rankTxt->text;
            rows.push_back({{"rank", rankText},
                            {"name", row->playerName ? row->playerName->text : ""},
                            {"level", row->levelTxt ? row->levelTxt->text : ""},
                            {"flag", row->flag ? row->flag->sprite : ""},
                            {"isMainPlayer", row == page->MainPlayerRow()}});
        }
        state["rows"] = rows;
        state["isShowingTable"] = page->IsShowingTable();
        state["isNameEntryShown"] = page->popupName && page->popupName->ActiveSelf();
        if (page->nameInputField) state["nameField"] = page->nameInputField->Value();
    }
    return state;
}

}  // namespace fizzwell
