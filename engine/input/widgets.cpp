#include "engine/input/widgets.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace engine {

void Button::Click() {
    if (!interactable || !IsActive()) return;
    // Copy first: a listener may add or remove listeners.
    auto listeners = m_Listeners;
    for (auto& l : listeners)
        if (l) l();
}

void Toggle::SetOn(bool on, bool notify) {
    if (on == m_On) return;
    m_On = on;
    if (notify && onValueChanged) onValueChanged(on);
}

void Slider::SetValue(float value, bool notify) {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    if (value == m_Value) return;
    m_Value = value;
    if (notify && onValueChanged) onValueChanged(value);
}

void Slider::SetFromPointer(const PointerInfo& p) {
    const Rect r = GetNode().LocalRect();
    if (r.w <= 0) return;
    const float t = std::clamp((p.local.x - r.x) / r.w, 0.0f, 1.0f);
    SetValue(Lerp(minValue, maxValue, t));
}

void ScrollView::OnDrag(const PointerInfo&, Vec2 localDelta) {
    if (!content) return;
    if (!horizontal) localDelta.x = 0;
    if (!vertical) localDelta.y = 0;
    content->transform.anchoredPosition += localDelta;
    ClampContent();
}

void ScrollView::ClampContent() {
    if (!content) return;
    const Vec2 view = GetNode().Size();
    const Vec2 size = content->Size();
    auto& pos = content->transform.anchoredPosition;
    // Content anchored at the top-left of the view: it may move up (negative)
    // by as much as it is taller than the view.
    if (vertical) pos.y = std::clamp(pos.y, std::min(0.0f, view.y - size.y), 0.0f);
    if (horizontal) pos.x = std::clamp(pos.x, std::min(0.0f, view.x - size.x), 0.0f);
}

}  // namespace engine
