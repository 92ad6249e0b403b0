#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/pointer_handler.h"
#include "engine/render/canvas_fit.h"

namespace engine {

class Node;
class Component;

// One input event as the frame loop hands it over; positions are in
// reference canvas units so recordings replay at any window size.
struct InputEvent {
    enum class Type { Down, Move, Up, Key, Text };
    Type type;
    Vec2 canvas;
    std::string key;  // lower-case key name for Key events ("escape", "space", "a", "ctrl+z"); typed UTF-8 for Text
};

// Turns pointer events into taps and drags on the top-most interactive node,
// and passes key presses to listeners.
class InputSystem {
public:
    explicit InputSystem(Node& root) : m_Root(root) {}

    // The canvas placement in the output, for hit testing in pixels.
    void SetFit(const CanvasFit& fit) { m_Fit = fit; }
    const CanvasFit& Fit() const { return m_Fit; }

    void Handle(const InputEvent& event);
    void Tap(Vec2 canvas);
    // A tap at the centre of `node`, through the same hit test as a finger:
    // whatever covers the node there takes the tap instead.
    void TapNode(const Node& node);
    void Key(const std::string& name);
    void Text(const std::string& text);
    // The handler that takes typed text, or null.
    PointerHandler* Focused();

    // Every event handled, after it is handled (the recorder listens here).
    void SetObserver(std::function<void(const InputEvent&)> observer) { m_Observer = std::move(observer); }
    // Key listeners, in the order added.
    void AddKeyListener(std::function<void(const std::string&)> listener) {
        m_KeyListeners.push_back(std::move(listener));
    }

    // The handler a press at this canvas point would reach, or null.
    PointerHandler* HandlerAt(Vec2 canvas);
    // Movement (canvas units) after which a press becomes a drag.
    float dragThreshold = 24;

private:
    struct Hit {
        PointerHandler* handler = nullptr;
        Component* component = nullptr;
        Affine matrix;             // handler node local -> pixels
        std::weak_ptr<void> life;  // the handler's node, which may be freed mid-press
    };
    std::vector<Hit> HitChain(Vec2 pixel);
    PointerInfo InfoFor(const Hit& hit, Vec2 pixel) const;
    bool Alive(const Hit& hit) const;

    Node& m_Root;
    CanvasFit m_Fit;
    std::function<void(const InputEvent&)> m_Observer;
    std::vector<std::function<void(const std::string&)>> m_KeyListeners;

    void SetFocus(const Hit* hit);

    // The handler typed text goes to.
    std::optional<Hit> m_Focus;

    // The press in progress.
    std::vector<Hit> m_Chain;
    std::optional<Hit> m_Dragging;
    Vec2 m_PressPixel{}, m_LastPixel{};
    bool m_Pressed = false;
    bool m_Moved = false;
};

}  // namespace engine
