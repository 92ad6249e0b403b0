// The money events, and the coins of a win.
#include "game/play/wallet.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "game/core/config/game.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/data_controller.h"
#include "game/core/record/player_secret.h"
#include "game/play/game_controller.h"
#include "services/controller/services_controller.h"

namespace game::play {

using core::EventController;
using core::EventList;
using core::EventParam;

namespace {

// Coins travel as 64-bit integers; a plain int is read too.
std::optional<std::int64_t> CoinsAt(const EventParam& param, int index) {
    // An empty result means neither type was found at that index. Each caller decides what that
    // means: no change, or a price of zero.
    if (const auto* coins = param.Get<std::int64_t>(index)) return *coins;
    if (const auto* coins = param.Get<int>(index)) return *coins;
    return std::nullopt;
}

}  // namespace

// The balance is not written here. UPDATE_MONEY carries the new total rather than the difference,
// so 100 coins plus 50 sends 150.
void Wallet::HandleAddMoney(const EventParam& param) {
    GameController& gc = m_Controller;
    const auto coins = CoinsAt(param, 0);
    if (!coins) {
        engine::log::Warn("ADD_MONEY without a coin amount");
        return;
    }
    const std::int64_t before = gc.PlayerData().money;
    const std::int64_t total = before + *coins;
    // Either the coin flight gets both ends of the count or the text is set at once. After a lost
    // level it is always the text.
    if (gc.Game().isHaveAddMoneyEffect && gc.stateGame != core::StateGame::GameOver && gc.hooks.money.playCoinFlight)
        gc.hooks.money.playCoinFlight(before, total);
    else
        EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY_TEXT, EventParam(&gc, total));
    EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY, EventParam(&gc, total));
}

// The callback gets 1 when the price is paid and 2 when the balance is too low. With 120 coins a
// price of 100 leaves 20, a price of 120 still passes, and 121 is refused with nothing changed.
bool Wallet::HandleCheckUseMoney(const EventParam& param) {
    GameController& gc = m_Controller;
    const std::int64_t price = CoinsAt(param, 0).value_or(0);
    const std::int64_t balance = gc.PlayerData().money;
    if (balance < price) {
        param.RunCallback(2);
        return false;
    }
    CallHook(gc.hooks.money.stopCoinFlight);
    // Runs before UPDATE_MONEY, so what was bought is set by the time the new balance is sent out.
    // The amount left comes from the balance read at the top, not from a second reading.
    param.RunCallback(1);
    const std::int64_t left = balance - price;
    EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY, EventParam(&gc, left));
    EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY_TEXT, EventParam(&gc, left));
    return true;
}

void Wallet::HandleUpdateMoney(const EventParam& param) {
    const auto money = CoinsAt(param, 0);
    if (!money) return;
    m_Controller.PlayerData().money = *money;
    // Every earning and spending lands here, a purchase's goods set just
    // before: stored together at the end of the frame, so a killed game
    // keeps both or neither.
    core::RequestRecordSave();
    if (services::ServicesController* services = m_Controller.Services())
        services->SetUserProperty("Gold", std::to_string(*money));
}

// Changes only the number on screen, never the stored balance.
void Wallet::HandleUpdateMoneyText(const EventParam& param) {
    if (const auto amount = CoinsAt(param, 0)) CallHook(m_Controller.hooks.money.showMoneyText, *amount);
}

void Wallet::PayLevelCoins(std::int64_t coins) {
    if (coins == 0) return;
    // The coins are paid at once but shown later. Payments add up until ShowPaidCoins, so 20 and
    // then 30 appear as one gain of 50.
    m_CoinsToShow += coins;
    EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY,
                                EventParam(&m_Controller, m_Controller.PlayerData().money + coins));
}

void Wallet::ShowPaidCoins() {
    GameController& gc = m_Controller;
    // Taking the amount and clearing it in one step keeps a second call from showing the same
    // coins again.
    const std::int64_t coins = std::exchange(m_CoinsToShow, 0);
    if (coins == 0) return;
    const std::int64_t total = gc.PlayerData().money;
    // The balance already holds these coins, so the count starts below it: with 150 stored and 50
    // to show, it runs from 100 to 150.
    if (gc.Game().isHaveAddMoneyEffect && gc.hooks.money.playCoinFlight)
        gc.hooks.money.playCoinFlight(total - coins, total);
    else
        EventController::RaiseEvent(EventList::GamePlay::UPDATE_MONEY_TEXT, EventParam(&gc, total));
}

}  // namespace game::play
