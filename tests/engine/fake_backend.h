/*
 * A render backend that stores triangles in a list instead of drawing them, so tests can look at
 * positions, textures and clips. SetClip sets the clip that later triangles are stored with.
 * Triangles pile up from frame to frame until Clear, because Present does nothing.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine::testing {

// Records what would be drawn, in output pixels.
class FakeBackend final : public RenderBackend {
public:
    struct Triangle {
        Vertex a, b, c;
        // A plain pointer that does not keep the texture alive; whoever called CreateTexture must
        // hold on to it.
        const Texture* texture;
        // A copy of the clip at the time of drawing, so a later SetClip does not alter it.
        std::optional<Rect> clip;
    };
    struct FakeTexture final : Texture {
        int w, h;
        FakeTexture(int width, int height) : w(width), h(height) {}
        int Width() const override { return w; }
        int Height() const override { return h; }
    };

    int width = 1080, height = 1920;
    std::vector<Triangle> triangles;
    std::optional<Rect> clip;

    int OutputWidth() const override { return width; }
    int OutputHeight() const override { return height; }
    void Clear(Color) override { triangles.clear(); }
    void FillRect(const Rect&, Color) override {}
    // Without indices each three vertices in a row make a triangle, with indices each three
    // indices do. Left-over entries are dropped: 7 vertices give 2 triangles.
    void DrawTriangles(const Texture* texture, std::span<const Vertex> v, std::span<const int> idx) override {
        if (idx.empty())
            for (std::size_t i = 0; i + 2 < v.size(); i += 3)
                triangles.push_back({v[i], v[i + 1], v[i + 2], texture, clip});
        else
            for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
                triangles.push_back({v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], texture, clip});
    }
    void SetClip(std::optional<Rect> pixels) override { clip = pixels; }
    std::shared_ptr<Texture> CreateTexture(const PixelImage& image) override {
        return std::make_shared<FakeTexture>(image.width, image.height);
    }
    void Present() override {}
    std::optional<PixelImage> ReadPixels() override { return std::nullopt; }

    // Half the cross product of two edges, so legs of 10 and 10 give 50. The absolute value makes
    // the winding irrelevant. Overlaps count twice and clips are ignored.
    float Area() const {
        float total = 0;
        for (const auto& t : triangles)
            total += std::fabs(Cross(t.b.position - t.a.position, t.c.position - t.a.position)) / 2;
        return total;
    }
};

}  // namespace engine::testing
