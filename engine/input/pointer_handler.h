#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {

// A pointer as a handler sees it: where it is in output pixels and in the
// handler node's own local space.
struct PointerInfo {
    Vec2 pixel;
    Vec2 local;
};

// Implemented by components that react to the pointer (buttons, toggles,
// sliders, scroll views). Taps go to the nearest handler at or above the
// top-most raycast-target graphic under the pointer.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    bool interactable = true;

    virtual void OnPointerDown(const PointerInfo&) {}
    // Only after the handler has taken the drag (see WantsDrag).
    virtual void OnDrag(const PointerInfo&, Vec2 /*localDelta*/) {}
    virtual void OnPointerUp(const PointerInfo&) {}
    // Down and up on the same handler without a drag.
    virtual void OnTap(const PointerInfo&) {}
    // Whether a pointer that starts moving should become this handler's
    // drag (sliders, scroll views) instead of staying a tap.
    virtual bool WantsDrag() const { return false; }

    // Text entry: a tap on a handler that wants the focus gives it the
    // typed text and the keys until a tap elsewhere takes the focus away.
    virtual bool WantsFocus() const { return false; }
    virtual void OnFocus(bool /*focused*/) {}
    // Typed text, UTF-8, one or more characters.
    virtual void OnText(const std::string& /*text*/) {}
    // A key press ("backspace", "return"); true when the handler used it,
    // so it goes no further (the game's key shortcuts are not run).
    virtual bool OnKey(const std::string& /*name*/) { return false; }
};

}  // namespace engine
