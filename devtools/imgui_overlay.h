#pragma once

#include <deque>
#include <functional>
#include <string>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/render_backend.h"

struct ImGuiContext;

namespace devtools {

// An immediate-mode GUI layer drawn over the game through the engine's
// render back end, so it shows in every renderer, the headless one
// included. Only pointer input reaches it: typed text is kept by the menu's
// own model, which makes scripted runs type exactly what they say.
class ImGuiOverlay {
public:
    // `fontFile` may be empty or missing: the built-in font is used then.
    ImGuiOverlay(const std::string& fontFile, float fontPixels);
    ~ImGuiOverlay();
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    // Pointer position in output pixels; `down` is the primary button.
    void Pointer(engine::Vec2 pixels, bool down);
    void Wheel(float steps);
    // Builds one frame of `width` x `height` pixels with `build`.
    void Frame(float seconds, int width, int height, const std::function<void()>& build);
    // Draws the last built frame.
    void Draw(engine::RenderBackend& target);
    // The GUI wants the pointer (it is over a window or holding an item).
    bool WantsPointer() const;

private:
    ImGuiContext* m_Context = nullptr;
    std::shared_ptr<engine::Texture> m_FontTexture;
    engine::RenderBackend* m_FontOwner = nullptr;
    bool m_HaveFrame = false;
    struct PointerState {
        engine::Vec2 pixels;
        bool down;
    };
    static constexpr std::size_t kMaxQueuedPointer = 64;
    std::deque<PointerState> m_Pointer;
    float m_Wheel = 0;
};

}  // namespace devtools
