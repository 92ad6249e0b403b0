/*
 * Draws one band of liquid and its symbol. CreateLiquidLayer puts the mesh, blur and symbol on the
 * node, and OnCreate finds them. The owner then sets the level point, calls Rebuild to cut the
 * strip for the current tilt, and PlaceSymbol to centre the mark in the visible band. Both read
 * the node's anchored position, so the level must be set before them.
 */
#include "view/tube/liquid_layer.h"

#include <algorithm>

#include "engine/render/polygon_clip.h"
#include "engine/scene/node.h"
#include "view/tube/color_symbol.h"

namespace view {

void LiquidLayer::OnCreate() {
    // Bound here rather than copied, so a copied tube draws its own layers.
    m_Mesh = GetNode().GetComponent<engine::Mesh>();
    m_Blur = GetNode().Find("Blur");
    m_BlurMesh = m_Blur ? m_Blur->GetComponent<engine::Mesh>() : nullptr;
    engine::Node* symbol = GetNode().Find("Symbol");
    m_Symbol = symbol ? symbol->GetComponent<ColorSymbol>() : nullptr;
}

engine::Vec2 LiquidLayer::LevelPoint() const { return GetNode().transform.anchoredPosition; }

void LiquidLayer::SetLevelPoint(engine::Vec2 point) { GetNode().transform.anchoredPosition = point; }

void LiquidLayer::Paint(int id, engine::Color color) {
    colorId = id;
    if (m_Mesh) m_Mesh->color = color;
    if (m_Symbol) m_Symbol->colorId = id;
}

bool LiquidLayer::IsShown() const { return GetNode().ActiveSelf(); }

void LiquidLayer::Show(bool shown) { GetNode().SetActive(shown); }

void LiquidLayer::Rebuild(std::span<const engine::Vec2> shape, const LevelFrame& frame, const SurfaceHeight& surface,
                          float rise) {
    if (!m_Mesh) return;
    const engine::Vec2 point = LevelPoint();
    SurfaceOffset offset;
    if (surface) {
        // A mirrored layer reads the surface from the other end: fraction 0.25 samples it at 0.75.
        // The lambda captures locals by reference, so it must not outlive this call.
        offset = [&](float f) { return surface(mirrored ? 1 - f : f) * rise; };
    }
    BuildLayerStrip(shape, point, frame, offset, kColumns, m_Mesh->vertices, m_Mesh->indices);
    m_Mesh->clipPolygon.assign(shape.begin(), shape.end());
    // The strip is relative to the level point, so the polygon needs the same origin: with the
    // level at y 40, a corner at y 100 becomes 60.
    for (engine::Vec2& p : m_Mesh->clipPolygon) p -= point;
    // A hidden blur is skipped, so it keeps its old cut until a Rebuild after it is switched on.
    if (m_BlurMesh && m_Blur->ActiveSelf()) {
        m_BlurMesh->vertices = m_Mesh->vertices;
        m_BlurMesh->indices = m_Mesh->indices;
        m_BlurMesh->clipPolygon = m_Mesh->clipPolygon;
    }
}

void LiquidLayer::PlaceSymbol(std::span<const engine::Vec2> shape, const LevelFrame& frame, float bandBottom,
                              bool shown) {
    if (!m_Symbol) return;
    engine::Node& node = m_Symbol->GetNode();
    const engine::Vec2 point = LevelPoint();
    const float top = engine::Dot(point, frame.down);
    const float height = bandBottom - top;
    const engine::Vec2 middle = point + frame.down * (height / 2);
    const auto chord = shown && height > 0 ? LevelChord(shape, middle, frame) : std::nullopt;
    const float width = chord ? chord->second - chord->first : 0;
    // The tighter side decides: a band 60 high and 100 wide gives 0.62 * 60 = 37.2. Under about 29
    // high the size falls below 18 and the symbol hides.
    const float size = std::min({kSymbolSize, 0.62f * height, 0.62f * width});
    if (!chord || size < kSymbolMinSize) {
        node.SetActive(false);
        return;
    }
    const engine::Vec2 centre = middle + frame.along * ((chord->first + chord->second) / 2);
    node.transform.anchoredPosition = centre - point;
    m_Symbol->size = size;
    // The band between the two levels, as wide as the shape reaches.
    float reach = 0;
    // No corner is farther from the level point than this, so the band spans the shape at any
    // tilt.
    for (const engine::Vec2 v : shape) reach = std::max(reach, (v - point).Length());
    const engine::Vec2 side = frame.along * (reach + 1);
    const engine::Vec2 depth = frame.down * height;
    const engine::Vec2 band[] = {point - side, point + side, point + side + depth, point - side + depth};
    m_Symbol->clipPolygon = engine::ClipPolygon(band, shape);
    for (engine::Vec2& p : m_Symbol->clipPolygon) p -= centre;
    // Fewer than three corners enclose no area, so nothing of the symbol would show.
    node.SetActive(m_Symbol->clipPolygon.size() >= 3);
}

LiquidLayer& CreateLiquidLayer(engine::Node& parent, const std::string& name) {
    engine::Node& node = parent.AddChild(name);
    node.transform.sizeDelta = parent.transform.sizeDelta;
    node.AddComponent<engine::Mesh>();
    // Before the blur, which dims it with the layer.
    AddColorSymbol(node, LiquidLayer::kSymbolSize);
    engine::Node& blur = node.AddChild("Blur");
    blur.transform.sizeDelta = node.transform.sizeDelta;
    blur.AddComponent<engine::Mesh>().color = LiquidLayer::kBlurColor;
    blur.SetActive(false);
    return node.AddComponent<LiquidLayer>();
}

}  // namespace view
