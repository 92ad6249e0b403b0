#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A vertex in output pixels, with a colour and texture coordinates.
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Unique for the process: a new texture may reuse a freed one's address.
    std::uint64_t Serial() const { return m_Serial; }

private:
    static std::uint64_t NextSerial() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }
    std::uint64_t m_Serial = NextSerial();
};

// Straight-alpha RGBA pixels, rows top to bottom.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// What the engine needs from a graphics back end: triangles with an optional
// texture, an axis-aligned clip, and textures made from pixels. SDL_Renderer
// implements it on desktop; other platforms bring their own.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;
    virtual void Clear(Color color) = 0;
    virtual void FillRect(const Rect& pixels, Color color) = 0;
    virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;
    // Drawing outside the rectangle (in output pixels) is discarded; nullopt
    // lifts the clip.
    virtual void SetClip(std::optional<Rect> pixels) = 0;
    virtual std::shared_ptr<Texture> CreateTexture(const PixelImage& image) = 0;
    virtual void Present() = 0;
    virtual std::optional<PixelImage> ReadPixels() = 0;
};

}  // namespace engine
