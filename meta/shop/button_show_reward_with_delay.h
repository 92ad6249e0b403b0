#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "game/core/record/date_time.h"

namespace meta {

// A button that plays a rewarded ad, runs `onClick` when the ad pays, and
// then cools down: disabled, its label counting the time left ("04:59")
// on the device clock. The cool-down lives in memory only; an ad that does
// not pay starts none.
class ButtonShowRewardWithDelay : public engine::ComponentOf<ButtonShowRewardWithDelay> {
public:
    engine::Button* button = nullptr;
    engine::Text* buttonText = nullptr;
    engine::Image* imageNormal = nullptr;
    engine::Image* imageDisable = nullptr;
    std::function<void()> onClick;
    bool isCountDown = false;
    // How a press asks for the ad; the services' rewarded ad unless set.
    std::function<void(std::function<void()> onReward)> requestReward;

    // Wires the button; call once the fields are set.
    void Init();
    void SetDuration(float seconds) { m_Duration = seconds; }
    float Duration() const { return m_Duration; }
    void StartCountDown(float seconds);
    void StartCountDown() { StartCountDown(m_Duration); }
    void StopCountDown();
    void EnableButton(bool isEnabled);
    // Seconds of the cool-down left; 0 when not counting.
    double SecondsLeft() const;

    void Update(double deltaSeconds) override;

private:
    void OnPress();
    void OnReward();

    std::string m_OriginalText;
    float m_Duration = 300;
    game::core::DateTime m_StartCountdownTime;
    bool m_Wired = false;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace meta
