/*
 * Starts SDL with either a resizable window or an off-screen renderer, and turns its event queue
 * into input events in canvas units. Create picks a video driver, places the window and makes the
 * renderer; a failure on the way returns null and leaves the clean-up to the destructor. After
 * that PollEvents drains the queue, passes pointer positions through ToCanvas and keeps window
 * changes in flags. TakeResized and TakeExposed read and clear their flags, so several events
 * between two calls count as one.
 */
#include "engine/app/sdl_platform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

namespace {

// SDL falls back to its windowless drivers when no display answers; a game
// that nobody can see must not run on unless they were asked for by name.
bool WindowlessDriverByDefault() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool windowless = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as not set. If it is set to "dummy" and that driver is
    // running, the result is false and the run goes on.
    return windowless && (!asked || !*asked);
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const PlatformOptions& options, std::string& error) {
    // The constructor is private, so std::make_unique cannot reach it. Owning the object from here
    // on makes each early return below run the destructor, and with it SDL_Quit.
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    const int w = std::clamp(options.width, 64, 8192), h = std::clamp(options.height, 64, 8192);
    if (options.headless) {
        // No video subsystem: rendering goes to a software surface.
        if (SDL_Init(0) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        p->m_Renderer = SdlRenderer::Offscreen(w, h);
    } else {
        // Without a runtime directory there is no compositor to reach, and
        // asking for one only prints the client library's complaint.
        const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
        // The hint has to come before SDL_Init, which chooses the driver. If SDL_VIDEODRIVER is
        // present at all, even empty, no hint is set.
        if (!std::getenv("SDL_VIDEODRIVER") && (!runtimeDir || !*runtimeDir))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM,offscreen,dummy");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start video: ") + SDL_GetError();
            return nullptr;
        }
        if (WindowlessDriverByDefault()) {
            error =
                "no display was found (DISPLAY and WAYLAND_DISPLAY name none); runs without a window are "
                "--headless --script FILE";
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        // Starts as the wanted size at the origin, so PlaceWindow has an area to work with when
        // the query below fails.
        SDL_Rect usable{0, 0, w, h};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) log::Warn("no desktop size ({})", SDL_GetError());
        const WindowRect placed = PlaceWindow({usable.x, usable.y, usable.w, usable.h}, w, h, options.sizeGiven,
                                              options.remembered);
        p->m_Window = SDL_CreateWindow(options.title.c_str(), placed.x, placed.y, placed.w, placed.h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!p->m_Window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return nullptr;
        }
        SDL_SetWindowMinimumSize(p->m_Window, 180, 320);
        p->m_Renderer = SdlRenderer::ForWindow(p->m_Window, options.vsync);
    }
    if (!p->m_Renderer) {
        error = "cannot create a renderer";
        return nullptr;
    }
    return p;
}

SdlPlatform::~SdlPlatform() {
    // The renderer draws into the window, so it goes first, while both the window and SDL still
    // exist.
    m_Renderer.reset();
    if (m_Window) SDL_DestroyWindow(m_Window);
    SDL_Quit();
}

CanvasFit SdlPlatform::Fit() const { return CanvasFit::Compute(m_Renderer->OutputWidth(), m_Renderer->OutputHeight()); }

Vec2 SdlPlatform::ToCanvas(float x, float y) const {
    // Mouse positions are in window points; the renderer may have more
    // pixels than that on high-density screens.
    int ww = 1, wh = 1;
    if (m_Window) SDL_GetWindowSize(m_Window, &ww, &wh);
    // With a 540-point window over 1080 pixels sx is 2, so x = 100 becomes pixel 200 before the
    // fit maps it to the canvas. The max keeps a zero window size from dividing by zero.
    const float sx = static_cast<float>(m_Renderer->OutputWidth()) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(m_Renderer->OutputHeight()) / static_cast<float>(std::max(1, wh));
    return Fit().ToCanvas({x * sx, y * sy});
}

std::optional<WindowRect> SdlPlatform::Placement() const {
    // A maximised window gives no placement either, so a caller does not take the desktop-filling
    // size for the window's ordinary one.
    if (!m_Window || (SDL_GetWindowFlags(m_Window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0)
        return std::nullopt;
    WindowRect r;
    SDL_GetWindowPosition(m_Window, &r.x, &r.y);
    SDL_GetWindowSize(m_Window, &r.w, &r.h);
    return r;
}

bool SdlPlatform::TakeResized() { return std::exchange(m_Resized, false); }

bool SdlPlatform::TakeExposed() { return std::exchange(m_Exposed, false); }

void SdlPlatform::PollEvents(std::vector<InputEvent>& out) {
    // Headless runs leave the event queue alone, so the flags keep their starting values: no quit,
    // focused and not minimised.
    if (!m_Window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: m_Quit = true; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED: m_Minimised = true; break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        // A minimised window can come back restored or maximised, so either event
                        // ends the pause and asks for a redraw.
                        m_Minimised = false;
                        m_Exposed = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED: m_Exposed = true; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: m_Focused = true; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: m_Focused = false; break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: m_Resized = true; break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also makes mouse events out of touches and marks them SDL_TOUCH_MOUSEID. The
                // finger cases below already report those, so without this test one tap would
                // arrive twice.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    m_MouseDown = true;
                    out.push_back({InputEvent::Type::Down,
                                   ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                   {}});
                }
                break;
            case SDL_MOUSEMOTION:
                if (m_MouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
                    out.push_back({InputEvent::Type::Move,
                                   ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                                   {}});
                break;
            case SDL_MOUSEBUTTONUP:
                // An Up is sent only after a Down was seen here, so a release without its press
                // adds nothing.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && m_MouseDown) {
                    m_MouseDown = false;
                    out.push_back({InputEvent::Type::Up,
                                   ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                   {}});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Touch coordinates are normalised to the window.
                int ww = 1, wh = 1;
                SDL_GetWindowSize(m_Window, &ww, &wh);
                // A finger at 0.5 across a 540-point window is at 270, the same units as a mouse
                // position, so ToCanvas serves both.
                const Vec2 c = ToCanvas(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
                const auto type = e.type == SDL_FINGERDOWN ? InputEvent::Type::Down
                                  : e.type == SDL_FINGERUP ? InputEvent::Type::Up
                                                           : InputEvent::Type::Move;
                out.push_back({type, c, {}});
                break;
            }
            case SDL_KEYDOWN:
                if (!e.key.repeat) {
                    std::string name = SDL_GetKeyName(e.key.keysym.sym);
                    // "Left Shift" becomes "left_shift". Taking unsigned char keeps tolower
                    // defined for the non-ASCII bytes a key name may hold.
                    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) {
                        return ch == ' ' ? '_' : static_cast<char>(std::tolower(ch));
                    });
                    // Shortcuts with Ctrl arrive as "ctrl+z".
                    const bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0 && name != "left_ctrl" &&
                                      name != "right_ctrl";
                    if (!name.empty()) out.push_back({InputEvent::Type::Key, {}, ctrl ? "ctrl+" + name : name});
                }
                break;
            case SDL_TEXTINPUT:
                if (e.text.text[0] != '\0') out.push_back({InputEvent::Type::Text, {}, e.text.text});
                break;
            default: break;
        }
    }
}

double SdlPlatform::Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::Sleep(double seconds) {
    // Waits whole milliseconds, rounded down: 0.0169 s gives 16. Negative times must not reach the
    // cast, since an unsigned value cannot hold them.
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

}  // namespace engine
