/*
 * Routes pointer, text and key events to handlers in the scene. A Down hit-tests what is drawn and
 * stores the chain of handlers from the hit node upwards; later Moves and the Up work from that
 * chain, so a press stays with the handlers it began on. A stored hit can outlive its node, which
 * is what Alive tests for. A completed tap also decides the focus, which directs typed text and
 * gets the first look at keys. Tap, TapNode, Key and Text build events and pass them through
 * Handle.
 */
#include "engine/input/input_system.h"

#include "engine/render/graphic.h"
#include "engine/render/polygon_clip.h"
#include "engine/render/scene_renderer.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// The point must be on the inner side of each edge or on the edge itself; the sign of the area
// makes this work for either winding. With orientation 1, the edge (10, 0) to (10, 10) and the
// point (12, 5) give a cross product of -20, so the point is outside. Fewer than three corners
// count as no mask.
bool InsideConvex(const std::vector<Vec2>& polygon, Vec2 p) {
    if (polygon.size() < 3) return true;
    const float orientation = SignedArea2(polygon) >= 0 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if (orientation * Cross(b - a, p - a) < 0) return false;
    }
    return true;
}

}  // namespace

std::vector<InputSystem::Hit> InputSystem::HitChain(Vec2 pixel) {
    // The last graphic drawn under the point is the top-most.
    Graphic* top = nullptr;
    Affine topMatrix;
    VisitDrawn(m_Root, m_Fit, [&](const DrawnGraphic& d) {
        if (!d.graphic->raycastTarget) return;
        if (d.clipRect && !d.clipRect->Contains(pixel)) return;
        if (!InsideConvex(d.mask, pixel)) return;
        // Going back to local space lets a rotated or scaled graphic be tested against its plain
        // rectangle. Unlike Rect::Contains, the test below counts the right and bottom edges as
        // hits.
        const Vec2 local = d.matrix.Inverse().Apply(pixel);
        const Rect r = d.graphic->GetNode().LocalRect();
        if (local.x < r.x || local.y < r.y || local.x > r.x + r.w || local.y > r.y + r.h) return;
        top = d.graphic;
        topMatrix = d.matrix;
    });
    std::vector<Hit> chain;
    if (!top) return chain;
    // Handlers from the hit node upwards, each with its own node's map (a
    // camera between them changes it).
    for (Node* n = &top->GetNode(); n; n = n->Parent()) {
        const Affine matrix = n == &top->GetNode() ? topMatrix : ScreenMatrix(*n, m_Fit);
        for (const auto& c : n->Components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->interactable && c->IsActive())
                chain.push_back({h, c.get(), matrix, n->LifeToken()});
    }
    return chain;
}

PointerInfo InputSystem::InfoFor(const Hit& hit, Vec2 pixel) const {
    return {pixel, hit.matrix.Inverse().Apply(pixel)};
}

bool InputSystem::Alive(const Hit& hit) const {
    // The life token has to be tested first: once the node is freed, the component and handler
    // pointers must not be followed.
    return !hit.life.expired() && hit.component->IsActive() && hit.handler->interactable;
}

PointerHandler* InputSystem::HandlerAt(Vec2 canvas) {
    auto chain = HitChain(m_Fit.ToPixels(canvas));
    return chain.empty() ? nullptr : chain.front().handler;
}

void InputSystem::Handle(const InputEvent& event) {
    const Vec2 pixel = m_Fit.ToPixels(event.canvas);
    switch (event.type) {
        case InputEvent::Type::Down: {
            m_Chain = HitChain(pixel);
            m_Dragging.reset();
            m_Pressed = true;
            m_Moved = false;
            // m_PressPixel stays at the press for measuring the drag threshold, while m_LastPixel
            // follows the pointer to give each step.
            m_PressPixel = m_LastPixel = pixel;
            if (!m_Chain.empty()) m_Chain.front().handler->OnPointerDown(InfoFor(m_Chain.front(), pixel));
            break;
        }
        case InputEvent::Type::Move: {
            if (!m_Pressed) break;
            const Vec2 delta = pixel - m_LastPixel;
            m_LastPixel = pixel;
            // Dividing by the scale compares in canvas units: at scale 2, the default 24 units are
            // 48 pixels. m_Moved stays set until the next press, so returning to the start does
            // not bring the tap back, even if no handler took the drag.
            if (!m_Moved && ((pixel - m_PressPixel) / m_Fit.scale).Length() >= dragThreshold) {
                m_Moved = true;
                // The nearest handler that takes drags gets this one.
                for (const auto& hit : m_Chain)
                    if (hit.handler->WantsDrag()) {
                        m_Dragging = hit;
                        break;
                    }
            }
            if (m_Dragging && Alive(*m_Dragging)) {
                // This is only the latest step, not the distance since the press: with three moves
                // of 10 units, the third starts the drag and delivers 10.
                const Vec2 localDelta = m_Dragging->matrix.Inverse().ApplyVector(delta);
                m_Dragging->handler->OnDrag(InfoFor(*m_Dragging, pixel), localDelta);
            }
            break;
        }
        case InputEvent::Type::Up: {
            if (!m_Pressed) break;
            m_Pressed = false;
            if (!m_Chain.empty() && Alive(m_Chain.front())) {
                const Hit& first = m_Chain.front();
                first.handler->OnPointerUp(InfoFor(first, pixel));
                // A tap needs the release over the same handler.
                if (!m_Moved && Alive(first)) {
                    // Tests again at release, because the pointer or the scene may have moved
                    // since the press.
                    auto now = HitChain(pixel);
                    if (!now.empty() && now.front().handler == first.handler) {
                        SetFocus(first.handler->WantsFocus() ? &first : nullptr);
                        first.handler->OnTap(InfoFor(first, pixel));
                    } else {
                        SetFocus(nullptr);
                    }
                }
            }
            m_Chain.clear();
            m_Dragging.reset();
            break;
        }
        case InputEvent::Type::Text:
            if (PointerHandler* focused = Focused()) focused->OnText(event.key);
            break;
        case InputEvent::Type::Key: {
            if (PointerHandler* focused = Focused(); focused && focused->OnKey(event.key)) break;
            // Iterates over a copy, since a listener that adds another could reallocate the vector
            // under the loop.
            auto listeners = m_KeyListeners;
            for (auto& l : listeners)
                if (l) l(event.key);
            break;
        }
    }
    if (m_Observer) m_Observer(event);
}

void InputSystem::Tap(Vec2 canvas) {
    Handle({InputEvent::Type::Down, canvas, {}});
    Handle({InputEvent::Type::Up, canvas, {}});
}

void InputSystem::TapNode(const Node& node) {
    const Rect r = node.LocalRect();
    const Vec2 pixel = ScreenMatrix(node, m_Fit).Apply({r.x + r.w / 2, r.y + r.h / 2});
    // Tap expects canvas units, so the centre found in pixels is converted back.
    Tap(m_Fit.ToCanvas(pixel));
}

void InputSystem::Key(const std::string& name) { Handle({InputEvent::Type::Key, {}, name}); }

void InputSystem::Text(const std::string& text) { Handle({InputEvent::Type::Text, {}, text}); }

PointerHandler* InputSystem::Focused() {
    // A focus whose handler is gone or disabled is dropped without OnFocus(false), as the handler
    // may no longer exist.
    if (m_Focus && !Alive(*m_Focus)) m_Focus.reset();
    return m_Focus ? m_Focus->handler : nullptr;
}

void InputSystem::SetFocus(const Hit* hit) {
    PointerHandler* before = Focused();
    // Tapping the focused handler again sends it no second OnFocus.
    if (hit && hit->handler == before) return;
    if (before) before->OnFocus(false);
    m_Focus.reset();
    if (hit) {
        // Stores a copy, because `hit` points into m_Chain, which is cleared at the end of the Up.
        m_Focus = *hit;
        hit->handler->OnFocus(true);
    }
}

}  // namespace engine
