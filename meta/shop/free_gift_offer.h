#pragma once

#include <optional>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "game/core/record/date_time.h"

namespace game::core {
class IDataService;
}

namespace meta {

// The shops' free coin gift: taken with a tap, then waiting until it can be
// taken again. The time it comes back is kept in the plain store, so a
// restart of the game does not bring it back early.
class FreeGiftOffer : public engine::ComponentOf<FreeGiftOffer> {
public:
    static constexpr const char* kNextClaimKey = "ShopFreeGiftNextTime";
    static constexpr const char* kReadyText = "FREE";

    engine::Button* button = nullptr;
    engine::Text* buttonText = nullptr;
    engine::Image* imageNormal = nullptr;
    engine::Image* imageDisable = nullptr;
    long long coins = 50;
    float waitSeconds = 4 * 3600;

    // Wires the button; call once the fields are set.
    void Init();
    bool IsReady() const { return SecondsLeft() <= 0; }
    // Until the gift can be taken again; never more than one wait (a clock
    // set back does not lock the gift away).
    double SecondsLeft() const;
    // Pays the gift and starts the wait; nothing while waiting.
    bool Claim();

    void OnEnable() override { Refresh(); }
    void Update(double) override { Refresh(); }

private:
    void Refresh();
    std::optional<game::core::DateTime> NextClaim() const;
    game::core::IDataService* Store() const;

    bool m_Wired = false;
    // Without a store (tests of the screen alone) the time stays here.
    std::optional<game::core::DateTime> m_NextInMemory;
};

}  // namespace meta
