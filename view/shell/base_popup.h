#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/tween/tween.h"
#include "game/core/events/base_behaviour.h"
#include "game/core/events/event_param.h"

namespace view {

// The base of every popup: an optional close button, an optional panel that
// scales in and out, a blur backdrop that fades in, and show/hide callbacks.
class BasePopup : public game::core::BaseBehaviour {
public:
    static constexpr double TIME_ANIM_SCALE = 0.5;

    engine::Button* buttonClose = nullptr;
    engine::Node* panel = nullptr;
    bool isAnimScale = true;
    std::vector<std::function<void()>> onPopupShow;
    std::vector<std::function<void()>> onPopupHide;
    bool isHaveShowFirstTime = false;

    virtual bool IsHaveEffectBlur() const { return false; }
    // What the close button does; hiding, unless a popup says otherwise.
    virtual void OnClickClose() { Hide(); }
    void OnCreate() override;
    // Every event that reaches the game controller arrives here too.
    virtual void OnEventRaise(const std::string& gameEvent, const game::core::EventParam& param);
    virtual void Show();
    virtual void Hide();
    // Keeps a shown popup out of sight (not drawn, not tapped) for a while,
    // then lets it scale in: what it shows is already there.
    void HoldBack(double seconds);

    bool IsShown() const;

private:
    void StartBlur();
    // Builders set the button after the popup exists: wired on creation
    // when it is there already, else on the first show.
    void WireCloseButton();
    engine::Button* m_WiredClose = nullptr;

    engine::TweenPtr m_BlurImageTween;
    engine::TweenPtr m_PanelTween;
    engine::RoutineHandle m_HoldBack;
    engine::Image* m_Blur = nullptr;
    bool m_BlurLookedUp = false;
};

}  // namespace view
