#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/canvas_fit.h"

namespace engine {

class Graphic;
class Node;
class RenderBackend;
class Resources;
class Scene;

// Where one graphic ends up: the map from its node's local space to output
// pixels and the clips in force there.
struct DrawnGraphic {
    Graphic* graphic;
    Affine matrix;
    std::optional<Rect> clipRect;  // output pixels
    std::vector<Vec2> mask;        // output pixels, convex; empty for none
};

// Walks the active tree in drawing order (parents before children, children
// in order), applying cameras, clip rects and convex masks.
void VisitDrawn(Node& root, const CanvasFit& fit, const std::function<void(const DrawnGraphic&)>& visit);

// Local space of a node to output pixels, through the camera above it.
Affine ScreenMatrix(const Node& node, const CanvasFit& fit);

// Draws a scene: letterbox bars, the canvas background, then every graphic.
class SceneRenderer {
public:
    Color background = Color::Rgb(0x1b2433);
    Color letterbox = Color::Rgb(0x000000);

    void Render(Scene& scene, RenderBackend& backend, Resources& resources);
};

}  // namespace engine
