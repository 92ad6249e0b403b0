#pragma once

#include <memory>
#include <string>

#include "engine/render/render_backend.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace engine {

// The SDL_Renderer back end: on a window for the game, or on an off-screen
// software surface for headless runs and tests (no display needed).
class SdlRenderer final : public RenderBackend {
public:
    // Null with a logged reason when SDL refuses.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool vsync);
    static std::unique_ptr<SdlRenderer> Offscreen(int width, int height);
    ~SdlRenderer() override;

    int OutputWidth() const override;
    int OutputHeight() const override;
    void Clear(Color color) override;
    void FillRect(const Rect& pixels, Color color) override;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void SetClip(std::optional<Rect> pixels) override;
    std::shared_ptr<Texture> CreateTexture(const PixelImage& image) override;
    void Present() override;
    std::optional<PixelImage> ReadPixels() override;

    SDL_Renderer* Raw() const { return m_Renderer; }
    // Present waits for the display's refresh.
    bool VSync() const;

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target);

    SDL_Renderer* m_Renderer;
    SDL_Surface* m_Target;  // owned when off-screen
    std::vector<float> m_Xy, m_Uv;
    std::vector<std::uint8_t> m_Colors;
};

// Writes an image as PNG; returns an error message, empty on success.
std::string SavePng(const PixelImage& image, const std::string& path);

}  // namespace engine
