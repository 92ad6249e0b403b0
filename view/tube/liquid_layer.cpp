#include "view/tube/liquid_layer.h"

#include "engine/scene/node.h"

namespace view {

void LiquidLayer::OnCreate() {
    // Bound here rather than copied, so a copied tube draws its own layers.
    m_Mesh = GetNode().GetComponent<engine::Mesh>();
    m_Blur = GetNode().Find("Blur");
    m_BlurMesh = m_Blur ? m_Blur->GetComponent<engine::Mesh>() : nullptr;
}

engine::Vec2 LiquidLayer::LevelPoint() const { return GetNode().transform.anchoredPosition; }

void LiquidLayer::SetLevelPoint(engine::Vec2 point) { GetNode().transform.anchoredPosition = point; }

void LiquidLayer::Paint(int id, engine::Color color) {
    colorId = id;
    if (m_Mesh) m_Mesh->color = color;
}

bool LiquidLayer::IsShown() const { return GetNode().ActiveSelf(); }

void LiquidLayer::Show(bool shown) { GetNode().SetActive(shown); }

void LiquidLayer::Rebuild(std::span<const engine::Vec2> shape, const LevelFrame& frame, const SurfaceHeight& surface,
                          float rise) {
    if (!m_Mesh) return;
    const engine::Vec2 point = LevelPoint();
    SurfaceOffset offset;
    if (surface) {
        offset = [&](float f) { return surface(mirrored ? 1 - f : f) * rise; };
    }
    BuildLayerStrip(shape, point, frame, offset, kColumns, m_Mesh->vertices, m_Mesh->indices);
    m_Mesh->clipPolygon.assign(shape.begin(), shape.end());
    for (engine::Vec2& p : m_Mesh->clipPolygon) p -= point;
    if (m_BlurMesh && m_Blur->ActiveSelf()) {
        m_BlurMesh->vertices = m_Mesh->vertices;
        m_BlurMesh->indices = m_Mesh->indices;
        m_BlurMesh->clipPolygon = m_Mesh->clipPolygon;
    }
}

LiquidLayer& CreateLiquidLayer(engine::Node& parent, const std::string& name) {
    engine::Node& node = parent.AddChild(name);
    node.transform.sizeDelta = parent.transform.sizeDelta;
    node.AddComponent<engine::Mesh>();
    engine::Node& blur = node.AddChild("Blur");
    blur.transform.sizeDelta = node.transform.sizeDelta;
    blur.AddComponent<engine::Mesh>().color = LiquidLayer::kBlurColor;
    blur.SetActive(false);
    return node.AddComponent<LiquidLayer>();
}

}  // namespace view
