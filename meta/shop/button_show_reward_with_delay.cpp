/*
 * Runs a press through three stages: an ad request, the reward, and a cool-down. OnReward runs
 * onClick and then starts the count, which Update redraws from the device clock until it runs out.
 * isCountDown gates all of it: presses, ticking, and the saving and restoring of the label.
 */
#include "meta/shop/button_show_reward_with_delay.h"

#include "engine/scene/node.h"
#include "meta/end_level/end_screen_actions.h"
#include "meta/shop/countdown_text.h"

namespace meta {

void ButtonShowRewardWithDelay::Init() {
    EnableButton(true);
    if (m_Wired || !button) return;
    m_Wired = true;
    button->AddListener([this] { OnPress(); });
}

void ButtonShowRewardWithDelay::OnPress() {
    if (isCountDown) return;
    end_screen::PlayClick();
    // The reward can come long after the press, so it travels with m_Alive instead of a bare
    // capture of this.
    auto reward = end_screen::Guarded(m_Alive, [this] { OnReward(); });
    if (requestReward)
        requestReward(std::move(reward));
    else
        end_screen::RequestRewardAd(std::move(reward));
}

void ButtonShowRewardWithDelay::OnReward() {
    if (onClick) onClick();
    StartCountDown(m_Duration);
}

void ButtonShowRewardWithDelay::StartCountDown(float seconds) {
    // Saved only when no count is running; a restart would otherwise keep a text such as "04:59"
    // as the original label.
    if (!isCountDown && buttonText) m_OriginalText = buttonText->text;
    m_Duration = seconds;
    m_StartCountdownTime = game::core::DateTime::Now();
    isCountDown = true;
    EnableButton(false);
    if (buttonText) buttonText->text = CountdownText(seconds);
}

void ButtonShowRewardWithDelay::StopCountDown() {
    if (isCountDown && buttonText) buttonText->text = m_OriginalText;
    isCountDown = false;
    EnableButton(true);
}

void ButtonShowRewardWithDelay::EnableButton(bool isEnabled) {
    if (button) button->interactable = isEnabled;
    if (imageNormal) imageNormal->GetNode().SetActive(isEnabled);
    if (imageDisable) imageDisable->GetNode().SetActive(!isEnabled);
}

double ButtonShowRewardWithDelay::SecondsLeft() const {
    if (!isCountDown) return 0;
    return m_Duration - game::core::DateTime::Now().SecondsSince(m_StartCountdownTime);
}

void ButtonShowRewardWithDelay::Update(double) {
    if (!isCountDown) return;
    const double left = SecondsLeft();
    // The last second shows 00:00; the button returns on the first update below zero.
    if (left < 0) {
        StopCountDown();
        return;
    }
    if (buttonText) buttonText->text = CountdownText(left);
}

}  // namespace meta
