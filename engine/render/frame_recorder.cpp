/*
 * Records drawing calls as commands over shared vertex and index arrays, compares them with the
 * frame last replayed, and forwards them to the target on demand. The order is Begin, the drawing
 * calls, Changed, then Replay if needed. Commands hold bare texture pointers, so Replay must run
 * while those textures are still alive.
 */
#include "engine/render/frame_recorder.h"

#include <cstring>

namespace engine {

namespace {

// Byte equality on purpose: a frame counts as unchanged only when it would
// draw exactly the same, so -0 against +0 is a (harmless) redraw and a NaN
// equals itself. Both types are plain floats without padding.
// NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
bool SameBytes(const Color& a, const Color& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
bool SameBytes(const Rect& a, const Rect& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// Clearing a vector keeps its capacity, so later frames record into storage that is already
// allocated.
void FrameRecorder::Frame::Clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
}

void FrameRecorder::Begin() {
    m_Current.Clear();
    // The output size belongs to the frame, so a resize counts as a change even when the commands
    // are equal.
    m_Current.width = m_Target.OutputWidth();
    m_Current.height = m_Target.OutputHeight();
}

void FrameRecorder::Clear(Color color) { m_Current.commands.push_back({Kind::Clear, color}); }

void FrameRecorder::FillRect(const Rect& pixels, Color color) {
    m_Current.commands.push_back({Kind::Fill, color, pixels});
}

void FrameRecorder::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                  std::span<const int> indices) {
    if (vertices.empty()) return;
    Command c{Kind::Triangles};
    c.texture = texture;
    // Comparison uses the serial because a new texture may get the address of a freed one; 0 means
    // no texture.
    c.textureSerial = texture ? texture->Serial() : 0;
    // Ranges are offsets, since the arrays may reallocate as they grow. After a quad of 4 vertices
    // and 6 indices the next mesh has firstVertex 4 and firstIndex 6. Its indices stay relative to
    // its own first vertex, which is why Replay passes subspans.
    c.firstVertex = static_cast<std::uint32_t>(m_Current.vertices.size());
    c.vertexCount = static_cast<std::uint32_t>(vertices.size());
    c.firstIndex = static_cast<std::uint32_t>(m_Current.indices.size());
    c.indexCount = static_cast<std::uint32_t>(indices.size());
    m_Current.vertices.insert(m_Current.vertices.end(), vertices.begin(), vertices.end());
    m_Current.indices.insert(m_Current.indices.end(), indices.begin(), indices.end());
    m_Current.commands.push_back(c);
}

void FrameRecorder::SetClip(std::optional<Rect> pixels) {
    m_Current.commands.push_back(pixels ? Command{Kind::Clip, {}, *pixels} : Command{Kind::NoClip});
}

bool FrameRecorder::Same(const Frame& a, const Frame& b) {
    // Equal sizes are a precondition for the loop and the memcmp calls below, which take their
    // lengths from a alone.
    if (a.width != b.width || a.height != b.height || a.commands.size() != b.commands.size() ||
        a.vertices.size() != b.vertices.size() || a.indices.size() != b.indices.size())
        return false;
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        const Command &x = a.commands[i], &y = b.commands[i];
        if (x.kind != y.kind || x.textureSerial != y.textureSerial || x.firstVertex != y.firstVertex ||
            x.vertexCount != y.vertexCount || x.firstIndex != y.firstIndex || x.indexCount != y.indexCount ||
            !SameBytes(x.color, y.color) || !SameBytes(x.rect, y.rect))
            return false;
    }
    // An empty list has no storage: memcmp must not see its null pointer.
    return (a.vertices.empty() ||
            std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vertex)) == 0) &&
           (a.indices.empty() || std::memcmp(a.indices.data(), b.indices.data(), a.indices.size() * sizeof(int)) == 0);
}

bool FrameRecorder::Changed() const { return !m_HaveShown || !Same(m_Current, m_Shown); }

void FrameRecorder::Replay() {
    const Frame& f = m_Current;
    for (const Command& c : f.commands) {
        switch (c.kind) {
            case Kind::Clear: m_Target.Clear(c.color); break;
            case Kind::Fill: m_Target.FillRect(c.rect, c.color); break;
            case Kind::Clip: m_Target.SetClip(c.rect); break;
            case Kind::NoClip: m_Target.SetClip(std::nullopt); break;
            case Kind::Triangles:
                m_Target.DrawTriangles(c.texture, std::span(f.vertices).subspan(c.firstVertex, c.vertexCount),
                                       std::span(f.indices).subspan(c.firstIndex, c.indexCount));
                break;
        }
    }
    // The replayed frame becomes the one to compare with, and the older one gives its storage to
    // the next Begin. A second Replay without Begin would draw that older frame.
    std::swap(m_Current, m_Shown);
    m_HaveShown = true;
}

}  // namespace engine
