#pragma once

#include <cstdint>

#include "game/core/events/event_param.h"

namespace game::play {

class GameController;

// The coins: the money events of the bus, and the coins an end screen pays
// for a win, stored at once and shown flying in when the player goes on.
class Wallet {
public:
    explicit Wallet(GameController& controller) : m_Controller(controller) {}

    void HandleAddMoney(const core::EventParam& param);
    // False when the purse is short: the event then goes no further.
    bool HandleCheckUseMoney(const core::EventParam& param);
    void HandleUpdateMoney(const core::EventParam& param);
    void HandleUpdateMoneyText(const core::EventParam& param);

    void PayLevelCoins(std::int64_t coins);
    void ShowPaidCoins();

private:
    GameController& m_Controller;
    std::int64_t m_CoinsToShow = 0;
};

}  // namespace game::play
