#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

// A back end that keeps a frame's drawing instead of doing it, so that a
// frame equal to the one on screen costs no rasterising and no present:
// draw into it, then Replay onto the real back end only when Changed().
class FrameRecorder final : public RenderBackend {
public:
    explicit FrameRecorder(RenderBackend& target) : m_Target(target) {}

    // Starts a frame; the previous one stays for the comparison.
    void Begin();
    // The frame drawn since Begin differs from the last one replayed (or
    // nothing was replayed since Invalidate).
    bool Changed() const;
    // Draws the frame onto the target and keeps it as the one on screen.
    void Replay();
    // The screen no longer shows the last frame (uncovered, resized).
    void Invalidate() { m_HaveShown = false; }

    int OutputWidth() const override { return m_Target.OutputWidth(); }
    int OutputHeight() const override { return m_Target.OutputHeight(); }
    void Clear(Color color) override;
    void FillRect(const Rect& pixels, Color color) override;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void SetClip(std::optional<Rect> pixels) override;
    std::shared_ptr<Texture> CreateTexture(const PixelImage& image) override { return m_Target.CreateTexture(image); }
    void Present() override { m_Target.Present(); }
    std::optional<PixelImage> ReadPixels() override { return m_Target.ReadPixels(); }

private:
    enum class Kind : std::uint8_t { Clear, Fill, Triangles, Clip, NoClip };
    struct Command {
        Kind kind;
        Color color{};
        Rect rect{};
        const Texture* texture = nullptr;  // valid only during the frame
        std::uint64_t textureSerial = 0;   // what frames are compared by
        std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    struct Frame {
        int width = 0, height = 0;
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        void Clear();
    };
    static bool Same(const Frame& a, const Frame& b);

    RenderBackend& m_Target;
    Frame m_Current, m_Shown;
    bool m_HaveShown = false;
};

}  // namespace engine
