#pragma once

#include <functional>

#include "engine/input/widgets.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "meta/lives/lives_stock.h"

namespace meta {

// The main menu's lives counter: the count, the time to the next life (or
// "Full", or the free window's time left with the infinity mark) and the
// plus button that opens the more-lives popup. While the menu shows and the
// stock is refilling it brings the stock up to date once a second, on the
// device clock, so a life arrives the second its period ends.
class CountLives : public engine::ComponentOf<CountLives> {
public:
    engine::Text* txtLives = nullptr;
    engine::Text* txtStatusLives = nullptr;
    engine::Button* btnBuyLives = nullptr;
    engine::Node* iconInfinity = nullptr;

    // The plus button: opens the more-lives popup, which re-runs InitLives
    // when it closes.
    std::function<void()> openMoreLives;
    std::function<void()> playClick;
    std::function<void(const char*)> pushAnalytics;

    // Wires the plus button; once, when built.
    void Init();
    // Brings the stock up to date, shows it and (re)starts the one-second
    // loop while the counter's screen shows and the stock is not full or a
    // free window runs.
    void InitLives();
    bool isFreeLives() const;
    // Clamps a full stock and shows "Full"; false while refilling.
    bool StateLivesFull();
    void StopCountLives();
    bool IsCounting() const { return static_cast<bool>(m_timeCoroutine) && IsRoutineRunning(m_timeCoroutine); }

    // Seconds left on the countdown shown.
    long long time = 0;
    bool freeLives = false;

private:
    engine::Routine countTime();
    // Shows a status; answers whether the loop has to keep running.
    bool Show(const lives::LivesStatus& status);

    engine::RoutineHandle m_timeCoroutine;
    bool m_Wired = false;
};

}  // namespace meta
