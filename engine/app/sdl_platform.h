#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/window_placement.h"
#include "engine/input/input_system.h"
#include "engine/render/canvas_fit.h"
#include "engine/render/sdl_renderer.h"

struct SDL_Window;

namespace engine {

struct PlatformOptions {
    bool headless = false;
    int width = 540;
    int height = 960;
    std::string title = "Fizzwell";
    bool vsync = true;
    // The size above was asked for; otherwise it is only the preferred one,
    // fitted to the desktop, and a remembered window wins.
    bool sizeGiven = false;
    std::optional<WindowRect> remembered;
};

// SDL set up for the game: a resizable window with its renderer, or for
// headless runs an off-screen software target of the same size and no
// window at all. Turns SDL events into input events in canvas units.
class SdlPlatform {
public:
    // Null with the reason in error when SDL cannot start.
    static std::unique_ptr<SdlPlatform> Create(const PlatformOptions& options, std::string& error);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    RenderBackend& Renderer() { return *m_Renderer; }
    bool VSync() const { return m_Renderer->VSync(); }
    // Where the window is now; nullopt headless or while minimised.
    std::optional<WindowRect> Placement() const;
    bool Headless() const { return m_Window == nullptr; }
    CanvasFit Fit() const;

    // Appends this frame's input; updates the quit and pause state.
    void PollEvents(std::vector<InputEvent>& out);
    bool QuitRequested() const { return m_Quit; }
    // Minimised or without focus: the game pauses.
    bool Paused() const { return m_Minimised || !m_Focused; }
    // True once after the window changed size.
    bool TakeResized();
    // True once after the window's content was lost (uncovered, restored).
    bool TakeExposed();

    static double Seconds();
    static void Sleep(double seconds);

private:
    SdlPlatform() = default;
    Vec2 ToCanvas(float pixelX, float pixelY) const;

    SDL_Window* m_Window = nullptr;
    std::unique_ptr<SdlRenderer> m_Renderer;
    bool m_Quit = false;
    bool m_Minimised = false;
    bool m_Focused = true;
    bool m_Resized = false;
    bool m_Exposed = false;
    bool m_MouseDown = false;
};

}  // namespace engine
