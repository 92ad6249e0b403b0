/*
 * Implements the render back end on SDL_Renderer, either for a window or drawing into a surface in
 * memory. Both factories end in the same private constructor; only the offscreen one passes a
 * surface, which the object then owns. Triangles are repacked into member arrays that are reused
 * between calls, and textures are made from RGBA pixels and drawn with alpha blending. ReadPixels
 * and SavePng take a finished frame back out to a file.
 */
#include "engine/render/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Owns the SDL texture and destroys it with itself. SDL_DestroyRenderer also frees the textures of
// its renderer, so these must be released before the SdlRenderer that made them.
class SdlTexture final : public Texture {
public:
    SdlTexture(SDL_Texture* t, int w, int h) : m_Texture(t), m_W(w), m_H(h) {}
    ~SdlTexture() override { SDL_DestroyTexture(m_Texture); }
    int Width() const override { return m_W; }
    int Height() const override { return m_H; }
    SDL_Texture* Raw() const { return m_Texture; }

private:
    SDL_Texture* m_Texture;
    int m_W, m_H;
};

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) {
        log::Warn("no accelerated renderer ({}); using the software one", SDL_GetError());
        // The fallback does not ask for vsync; VSync() tells what the renderer in use really has.
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        log::Error("cannot create a renderer: {}", SDL_GetError());
        return nullptr;
    }
    // No surface is passed, and the window stays the caller's to destroy.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::Error("cannot create a {}x{} surface: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        log::Error("cannot create a software renderer: {}", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // From here the object owns the surface, which must stay alive as long as the renderer draws
    // into it.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target) : m_Renderer(renderer), m_Target(target) {
    // SDL's default for fills is no blending; this makes a translucent FillRect mix with what is
    // below it.
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    // The renderer goes first because an offscreen one still refers to the surface.
    SDL_DestroyRenderer(m_Renderer);
    if (m_Target) SDL_FreeSurface(m_Target);
}

int SdlRenderer::OutputWidth() const {
    // Stays 0 if SDL cannot tell the size.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    return w;
}

int SdlRenderer::OutputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    return h;
}

void SdlRenderer::Clear(Color c) {
    // SDL_RenderClear ignores the clip, but the fills after it do not, so an old clip is lifted
    // here.
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawColor(m_Renderer, c.R8(), c.G8(), c.B8(), c.A8());
    SDL_RenderClear(m_Renderer);
}

void SdlRenderer::FillRect(const Rect& r, Color c) {
    SDL_SetRenderDrawColor(m_Renderer, c.R8(), c.G8(), c.B8(), c.A8());
    const SDL_FRect rect{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(m_Renderer, &rect);
}

void SdlRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
    // Also keeps the arrays below from being passed to SDL empty.
    if (vertices.empty()) return;
    // Packed arrays through SDL_RenderGeometryRaw avoid a per-vertex struct
    // conversion and let colours stay in bytes.
    m_Xy.resize(vertices.size() * 2);
    m_Uv.resize(vertices.size() * 2);
    m_Colors.resize(vertices.size() * 4);
    // Two floats per vertex for position and for texture coordinates, four bytes for colour:
    // vertex 3 fills m_Xy[6] and [7] and m_Colors[12] to [15].
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        m_Xy[2 * i] = v.position.x;
        m_Xy[2 * i + 1] = v.position.y;
        // Rounding at a clip can push coordinates a hair outside the texture,
        // which the software renderer answers by drawing nothing at all.
        m_Uv[2 * i] = std::clamp(v.uv.x, 0.0f, 1.0f);
        m_Uv[2 * i + 1] = std::clamp(v.uv.y, 0.0f, 1.0f);
        m_Colors[4 * i] = v.color.R8();
        m_Colors[4 * i + 1] = v.color.G8();
        m_Colors[4 * i + 2] = v.color.B8();
        m_Colors[4 * i + 3] = v.color.A8();
    }
    // The cast is unchecked, so the texture has to come from this class's CreateTexture, and from
    // the same renderer. Null draws plain vertex colours.
    SDL_Texture* raw = texture ? static_cast<const SdlTexture*>(texture)->Raw() : nullptr;
    // The strides must match the packing above: two floats, or four colour bytes, per vertex. With
    // no indices SDL takes the vertices in order, three to a triangle.
    SDL_RenderGeometryRaw(m_Renderer, raw, m_Xy.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(m_Colors.data()), 4, m_Uv.data(), 2 * sizeof(float),
                          static_cast<int>(vertices.size()), indices.empty() ? nullptr : indices.data(),
                          static_cast<int>(indices.size()), sizeof(int));
}

void SdlRenderer::SetClip(std::optional<Rect> pixels) {
    if (!pixels) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    // Rounds outwards so that partly covered pixels can still be drawn: x 10.4 with width 5.2 runs
    // from 10 to 16. The far edge is rounded as a sum; rounding the width by itself would give 6
    // here too, but could fall short elsewhere, as with x 10.6 and width 5.2, which needs 10 to
    // 16.
    const int x0 = static_cast<int>(std::floor(pixels->x)), y0 = static_cast<int>(std::floor(pixels->y));
    const int x1 = static_cast<int>(std::ceil(pixels->x + pixels->w)),
              y1 = static_cast<int>(std::ceil(pixels->y + pixels->h));
    // SDL treats an empty rectangle as "no clip"; a 1x1 rect off screen
    // keeps an empty clip empty.
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(m_Renderer, &r);
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(const PixelImage& image) {
    // Callers must handle null, which is returned for an empty image as well as when SDL fails.
    if (image.width <= 0 || image.height <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width,
                                       image.height);
    if (!t) {
        log::Error("cannot create a {}x{} texture: {}", image.width, image.height, SDL_GetError());
        return nullptr;
    }
    // Reads height rows of width * 4 bytes, so rgba must hold at least that many.
    SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Linear filtering smooths textures drawn at another size, which happens as sprite sizes are
    // rounded up to steps.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(t, image.width, image.height);
}

bool SdlRenderer::VSync() const {
    // Asks the renderer itself, so the answer is what SDL granted and not what ForWindow was asked
    // for.
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(m_Renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

void SdlRenderer::Present() { SDL_RenderPresent(m_Renderer); }

std::optional<PixelImage> SdlRenderer::ReadPixels() {
    PixelImage image;
    image.width = OutputWidth();
    image.height = OutputHeight();
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    // The clip stays lifted afterwards. Call this before Present(), since SDL leaves the contents
    // of the back buffer undefined once it has been shown.
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0) {
        log::Error("cannot read the frame back: {}", SDL_GetError());
        return std::nullopt;
    }
    return image;
}

// Returns an empty string on success and the error text otherwise.
std::string SavePng(const PixelImage& image, const std::string& path) {
    // The surface borrows the image's pixels without copying, so freeing it leaves them alone. The
    // const_cast is there for SDL's signature; saving only reads.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return SDL_GetError();
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) return std::string("cannot write ") + path + ": " + IMG_GetError();
    return {};
}

}  // namespace engine
