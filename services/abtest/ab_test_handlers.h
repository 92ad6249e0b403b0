#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/core/config/att_config.h"
#include "game/core/config/game.h"
#include "game/core/config/game_enums.h"

namespace game::core {
struct PlayerSecret;
}

namespace services {

// What the A/B handlers change outside the switches: the play screen's
// buttons and the play field. The scene assembly fills them; each may stay
// empty.
struct ABTestHooks {
    // The extra-tube button shown or not; the replay button moves beside it.
    std::function<void(bool isShown)> layoutAdsOneTube;
    std::function<void(bool isShown)> showUndoButton;
    std::function<void()> hidePlayShopButton;
    // The play field switches between its water-ball and pour looks.
    std::function<void()> refreshWaterBall;
    // The play field shows this theme.
    std::function<void(game::core::ThemeType theme)> applyTheme;
    // After the groups have been applied (the command line's own switch
    // settings go on top then).
    std::function<void()> onApplied;

    // Every hook by name, for the scene's check of unset hooks.
    template <class F>
    void ForEach(F&& f) const {
        f("layoutAdsOneTube", layoutAdsOneTube);
        f("showUndoButton", showUndoButton);
        f("hidePlayShopButton", hidePlayShopButton);
        f("refreshWaterBall", refreshWaterBall);
        f("applyTheme", applyTheme);
        f("onApplied", onApplied);
    }
};

// What the handlers work on.
struct ABTestTargets {
    game::core::Tarn::Game& game;
    // The tracking-permission configurations; may be null.
    const game::core::ATTSetConfig* attSet = nullptr;
    // For the theme rule; may be null.
    game::core::PlayerSecret* player = nullptr;
    ABTestHooks hooks{};
};

// The handlers of the tests in list order: for every test but the newest a
// group handler and a final result, and the newest test's group handler.
class ABTestHandlers {
public:
    explicit ABTestHandlers(ABTestTargets& targets);

    // Test number 1 to 23.
    void Update(int testNumber, int group) const;
    void Result(int testNumber) const;
    void UpdateNewest(int group) const;
    int HandlerCount() const { return static_cast<int>(m_Updates.size()); }

    // The shared rules.
    void UpdateAbTestAdOneTube() const;
    void UpdateUndoButton() const;
    void ResetTheme() const;
    void UpdateTubeSkinVer(int ver) const;
    void SetAttConfig(int index) const;

private:
    void Build();

    ABTestTargets& m_T;
    std::vector<std::function<void(int)>> m_Updates;
    std::vector<std::function<void()>> m_Results;
    std::function<void(int)> m_Newest;
};

}  // namespace services
