#pragma once

#include <functional>
#include <vector>

#include "engine/input/pointer_handler.h"
#include "engine/scene/component.h"

namespace engine {

// A tappable control: its listeners run on each tap while interactable.
class Button : public ComponentOf<Button>, public PointerHandler {
public:
    using Listener = std::function<void()>;
    void AddListener(Listener listener) { m_Listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_Listeners.clear(); }
    // Runs the listeners as a tap would (scripts, keyboard shortcuts).
    void Click();
    void OnTap(const PointerInfo&) override { Click(); }

private:
    std::vector<Listener> m_Listeners;
};

// An on/off switch flipped by taps.
class Toggle : public ComponentOf<Toggle>, public PointerHandler {
public:
    std::function<void(bool)> onValueChanged;
    bool IsOn() const { return m_On; }
    // Notifies only on a change, unless silent.
    void SetOn(bool on, bool notify = true);
    void OnTap(const PointerInfo&) override { SetOn(!m_On); }

private:
    bool m_On = false;
};

// A horizontal slider over its node's rectangle; taps and drags set the
// value from the pointer's position.
class Slider : public ComponentOf<Slider>, public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    std::function<void(float)> onValueChanged;

    float Value() const { return m_Value; }
    void SetValue(float value, bool notify = true);

    void OnPointerDown(const PointerInfo& p) override { SetFromPointer(p); }
    void OnDrag(const PointerInfo& p, Vec2) override { SetFromPointer(p); }
    bool WantsDrag() const override { return true; }

private:
    void SetFromPointer(const PointerInfo& p);
    float m_Value = 0;
};

class Node;

// Scrolls a content node vertically (or horizontally) inside its own
// rectangle when dragged; pair it with a RectClip on the same node.
class ScrollView : public ComponentOf<ScrollView>, public PointerHandler {
public:
    Node* content = nullptr;
    bool vertical = true;
    bool horizontal = false;

    void OnDrag(const PointerInfo& p, Vec2 localDelta) override;
    bool WantsDrag() const override { return true; }
    // Keeps the content within reach: its edges never pull inside the view.
    void ClampContent();
};

}  // namespace engine
