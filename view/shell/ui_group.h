#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/core/events/base_behaviour.h"
#include "game/core/events/event_param.h"
#include "game/core/events/locators.h"

namespace game::core {
struct PlayerSecret;
namespace Tarn {
struct Game;
}
}  // namespace game::core

namespace view {

class BackgroundCanvasUI;
class CoinBarUI;
class GamePlayUIGroup;
class GroupPopup;

// The root of everything drawn over the play field. It registers itself in
// the Pool and relays every event the game controller handles to the popups.
class UIGroup : public engine::ComponentOf<UIGroup, game::core::BaseBehaviour>, public game::core::IGroup {
public:
    engine::Node* gameOverGroup = nullptr;
    engine::Node* gameOverGroupOld = nullptr;
    GamePlayUIGroup* gamePlayUIGroupOld = nullptr;
    GamePlayUIGroup* gamePlayUIGroupVorn = nullptr;
    CoinBarUI* coinBarUI = nullptr;
    engine::Node* liveBarUI = nullptr;
    engine::Node* topBar = nullptr;
    engine::Node* loading = nullptr;
    BackgroundCanvasUI* backgroundTheme = nullptr;
    engine::Node* lockAllClick = nullptr;
    engine::Node* coinDes = nullptr;
    engine::Node* popupLayer = nullptr;  // the top bar is placed over or under it

    // Further receivers of relayed events (the shop screen, the compact
    // shop, the older end screen) that later screens add.
    std::vector<std::function<void(const std::string&, const game::core::EventParam&)>> extraReceivers;
    // The level preview of the live-bar mode; set by the lives screens.
    std::function<void()> showLevelPreview;
    std::function<void()> refreshLiveBar;

    void LocateGroup() override;
    void OnDestroy() override;

    GamePlayUIGroup* gamePlayUIGroup() const;
    GroupPopup* groupPopup();

    void Init();
    void OnEventRaise(const std::string& gameEvent, const game::core::EventParam& param);
    void UpdateUI(const game::core::Tarn::Game& game, game::core::PlayerSecret& playerData);
    void CheckShowLevelPreview(bool isHaveLive, game::core::PlayerSecret& playerData);
    void SetTopBarSibling(bool isShowOverPopup);
    void SetActiveLoading(bool isActive);
    void SetActiveBackgroundThemeInShop(bool isActive);
};

}  // namespace view
