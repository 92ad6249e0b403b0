#pragma once

#include <functional>
#include <span>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "view/tube/liquid_geometry.h"

namespace view {

class ColorSymbol;

// Which animated surface a layer's top edge follows.
enum class WaterTexture { None, Out, In, Idle };

// A water simulator's surface as the layers read it: the offset above the
// rest height (simulator units, up positive) at a normalised x in [0, 1].
using SurfaceHeight = std::function<float(float normalisedX)>;

// Reads any simulator with HeightAt(normalisedX) (the spring-mass and the
// noise surfaces); the simulator must outlive the tube.
template <typename Simulator>
SurfaceHeight SurfaceOf(const Simulator* simulator) {
    if (!simulator) return {};
    return [simulator](float x) { return simulator->HeightAt(x); };
}

// One layer of liquid in a tube. Its node's anchored position is the point
// its level passes through (the middle of its top edge at rest, in the
// tube's own coordinates); the mesh hangs from there, cut to the tube's
// inside. Lower layers are drawn over higher ones, so a layer shows from its
// level down to the next layer's. The child "Blur" darkens it while the tube
// is dimmed.
class LiquidLayer : public engine::ComponentOf<LiquidLayer> {
public:
    static constexpr int kColumns = 16;
    static constexpr engine::Color kBlurColor{0, 0, 0, 0.45f};
    // The symbol's size across, and the smallest that is still shown.
    static constexpr float kSymbolSize = 50;
    static constexpr float kSymbolMinSize = 18;

    int colorId = 0;
    WaterTexture texture = WaterTexture::None;
    // The surface is read right to left (a pour over the left lip).
    bool mirrored = false;

    void OnCreate() override;

    engine::Mesh* GetMesh() const { return m_Mesh; }
    engine::Node* Blur() const { return m_Blur; }
    ColorSymbol* Symbol() const { return m_Symbol; }
    engine::Vec2 LevelPoint() const;
    void SetLevelPoint(engine::Vec2 point);
    void Paint(int id, engine::Color color);
    bool IsShown() const;
    void Show(bool shown);

    // Cuts the layer again for the current tilt. `shape` is the tube's
    // inside and `frame` the screen level, both in the tube's coordinates;
    // `rise` turns the surface reading into tube units.
    void Rebuild(std::span<const engine::Vec2> shape, const LevelFrame& frame, const SurfaceHeight& surface,
                 float rise);
    // Puts the symbol in the middle of what shows of this layer: the band
    // from its level down to `bandBottom` (the next layer's level, as a
    // depth along `frame.down`), cut to the shape; hidden when `shown` is
    // off or the band is too thin to hold it.
    void PlaceSymbol(std::span<const engine::Vec2> shape, const LevelFrame& frame, float bandBottom, bool shown);

private:
    engine::Mesh* m_Mesh = nullptr;
    engine::Mesh* m_BlurMesh = nullptr;
    engine::Node* m_Blur = nullptr;
    ColorSymbol* m_Symbol = nullptr;
};

// A new layer node under `parent`: the layer, its mesh, its symbol and its
// blur child.
LiquidLayer& CreateLiquidLayer(engine::Node& parent, const std::string& name);

}  // namespace view
