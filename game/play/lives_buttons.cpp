// The lives bar, the lives popup's buy button and the level preview's start.
#include "game/play/lives_buttons.h"

#include <utility>

#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/data_controller.h"
#include "game/core/record/player_secret.h"
#include "game/play/game_controller.h"

namespace game::play {

using core::EventController;
using core::EventList;
using core::EventParam;

void LivesButtons::OnLiveBarClick() {
    const auto& live = m_Controller.PlayerData().liveData;
    const bool full = live && live->IsFullLive();
    const bool infinite = live && live->isInfinite;
    CallHook(m_Controller.hooks.lives.showLivesPopup,
             full && !infinite ? LivePopupShowType::FullLive : LivePopupShowType::Buy);
}

void LivesButtons::OnBuyLivesClick() {
    GameController& gc = m_Controller;
    const auto price = static_cast<std::int64_t>(core::LiveData::LiveConfig().goldRefill);
    GameController::Callback bought = [&gc, alive = gc.AliveToken()] {
        if (alive.expired()) return;
        auto& live = gc.PlayerData().liveData;
        if (live) live->AddMaxLife();
        CallHook(gc.hooks.lives.showLivesPopup, LivePopupShowType::FullLive);
        CallHook(gc.hooks.lives.refreshLiveBar);
    };
    GameController::Callback tooPoor = [&gc, alive = gc.AliveToken()] {
        if (alive.expired()) return;
        CallHook(gc.hooks.lives.hideLivesPopup);
        CallHook(gc.hooks.money.openShop);
    };
    EventController::RaiseEvent(EventList::GamePlay::CHECK_USE_MONEY,
                                EventParam(&gc, price, std::move(bought), std::move(tooPoor)));
}

void LivesButtons::OnLevelPreviewStart() {
    CallHook(m_Controller.hooks.lives.hideLevelPreview);
    auto& live = m_Controller.PlayerData().liveData;
    if (live && !live->isInfinite) {
        // The life committed to the level is stored at once: a killed game
        // takes it on the next load instead of refunding it.
        live->SetIngame(true);
        core::RequestRecordSave();
    }
}

}  // namespace game::play
