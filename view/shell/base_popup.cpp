/*
 * Runs a popup's entrance and exit. Show brings the node to the front, starts the backdrop fade
 * and grows the panel from 0 to 1; Hide shrinks it and deactivates the node only at the end.
 * HoldBack hides a shown popup and replays the entrance after a wait. The panel and the backdrop
 * each keep one tween handle, so a new animation stops the previous one first.
 */
#include "view/shell/base_popup.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "view/effects/motion.h"

namespace view {

namespace {

// The panel overshoots as it scales in, unless the player asked for reduced motion.
engine::Ease ScaleInEase() { return motion::IsReduced() ? engine::Ease::OutQuad : engine::Ease::OutBack; }

}  // namespace

void BasePopup::OnCreate() { WireCloseButton(); }

void BasePopup::WireCloseButton() {
    // Show calls this each time; remembering the wired button prevents a second listener, which
    // would run OnClickClose twice per tap.
    if (!buttonClose || buttonClose == m_WiredClose) return;
    m_WiredClose = buttonClose;
    buttonClose->AddListener([this] { OnClickClose(); });
}

void BasePopup::OnEventRaise(const std::string&, const game::core::EventParam&) {}

bool BasePopup::IsShown() const { return GetNode().ActiveSelf(); }

void BasePopup::Show() {
    WireCloseButton();
    // These callbacks run while the node may still be inactive, before the popup becomes visible.
    for (auto& callback : onPopupShow) callback();
    isHaveShowFirstTime = true;
    GetNode().SetAsLastSibling();
    StartBlur();
    GetNode().SetActive(true);
    if (isAnimScale && panel) {
        // A shrink still running from Hide would deactivate the popup when it completed, so it has
        // to be stopped before the panel grows.
        if (m_PanelTween) m_PanelTween->Kill(false);
        panel->transform.scale = {0, 0};
        m_PanelTween = GetScene()->Tweens().Scale(*panel, {1, 1}, motion::SlideSeconds(TIME_ANIM_SCALE));
        m_PanelTween->SetEase(ScaleInEase());
    }
}

void BasePopup::HoldBack(double seconds) {
    if (!IsShown() || !GetScene()) return;
    // A new hold replaces the pending one, so the wait counts from the latest call.
    if (m_HoldBack) StopRoutine(m_HoldBack);
    GetNode().hidden = true;
    // The popup and the wait are passed as parameters because a coroutine's parameters live in its
    // frame, whereas captures would die with this temporary lambda.
    m_HoldBack = StartRoutine([](BasePopup& self, double wait) -> engine::Routine {
        co_await engine::Seconds{wait};
        self.GetNode().hidden = false;
        self.StartBlur();
        if (self.isAnimScale && self.panel) {
            if (self.m_PanelTween) self.m_PanelTween->Kill(false);
            self.panel->transform.scale = {0, 0};
            self.m_PanelTween = self.GetScene()->Tweens().Scale(*self.panel, {1, 1},
                                                                motion::SlideSeconds(TIME_ANIM_SCALE));
            self.m_PanelTween->SetEase(ScaleInEase());
        }
    }(*this, seconds));
}

void BasePopup::Hide() {
    // Clears a hold in progress. Otherwise the next Show would stay invisible, or the waiting
    // routine would replay the entrance on a closing popup.
    GetNode().hidden = false;
    if (m_HoldBack) StopRoutine(m_HoldBack);
    // Runs after the shrink, or at once when nothing animates, so onPopupHide can fire well after
    // Hide has returned. By then the node is already inactive.
    const auto finish = [this] {
        GetNode().SetActive(false);
        for (auto& callback : onPopupHide) callback();
    };
    if (isAnimScale && panel && GetScene()) {
        if (m_PanelTween) m_PanelTween->Kill(false);
        panel->transform.scale = {1, 1};
        m_PanelTween = GetScene()->Tweens().Scale(*panel, {0, 0}, motion::SlideSeconds(TIME_ANIM_SCALE));
        m_PanelTween->SetEase(motion::IsReduced() ? engine::Ease::InQuad : engine::Ease::InBack).OnComplete(finish);
        return;
    }
    finish();
}

void BasePopup::StartBlur() {
    if (!IsHaveEffectBlur()) return;
    // The search happens once and a miss is remembered too, so a "Blur" node added after the first
    // search is not picked up.
    if (!m_BlurLookedUp) {
        m_BlurLookedUp = true;
        if (engine::Node* blur = GetNode().Find("Blur")) m_Blur = blur->GetComponent<engine::Image>();
    }
    if (!m_Blur || !GetScene()) return;
    if (m_BlurImageTween) m_BlurImageTween->Kill(false);
    m_Blur->color = {0, 0, 0, 0};
    m_BlurImageTween = GetScene()->Tweens().Fade(*m_Blur, 0.95f, TIME_ANIM_SCALE);
}

}  // namespace view
