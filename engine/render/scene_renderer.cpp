/*
 * Walks the node tree depth first and reports each enabled graphic with its matrix to output
 * pixels and the clip and mask in force. Visit carries that state down the tree, and
 * SceneRenderer::Render feeds the results to a DrawContext, setting the back end's clip as it
 * changes. ScreenMatrix finds the same matrix for a single node by walking up instead of down.
 */
#include "engine/render/scene_renderer.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/graphic.h"
#include "engine/render/masks.h"
#include "engine/render/polygon_clip.h"
#include "engine/render/render_backend.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    // Rectangles that do not overlap give a zero size, not nullopt, which would mean no clip: x
    // ranges 0–10 and 20–30 give x 20, width 0.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Needs at least one point, since the first one seeds the bounds.
Rect Bounds(const std::vector<Vec2>& points) {
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const auto& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Passed by value, so what a node changes reaches its descendants but not its siblings.
struct State {
    Affine view;
    std::optional<Rect> clip;
    std::vector<Vec2> mask;
};

void Visit(Node& node, const CanvasFit& fit, State state, const std::function<void(const DrawnGraphic&)>& visit) {
    if (!node.ActiveSelf() || node.IsDestroyed() || node.hidden) return;
    if (auto* camera = node.GetComponent<Camera>(); camera && camera->Enabled()) {
        // Replaces the view instead of adding to it, so the nearest enabled camera wins. The clip
        // and mask from above stay in force.
        state.view = fit.Matrix() * camera->Matrix();
        if (camera->clipToViewport) {
            const Rect v = camera->viewport;
            state.clip = Intersect(state.clip,
                                   Bounds({fit.ToPixels({v.x, v.y}), fit.ToPixels({v.x + v.w, v.y + v.h})}));
        }
    }
    const Affine matrix = state.view * node.WorldMatrix();
    // Graphics are reported before this node's own RectClip and ConvexMask are applied, so those
    // two limit only its descendants.
    for (const auto& c : node.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled())
            visit(DrawnGraphic{g, matrix, state.clip, state.mask});

    const Rect r = node.LocalRect();
    // For a rotated node the clip becomes the bounding box of these corners, as clips are
    // axis-aligned; a ConvexMask follows the rotated shape.
    const std::vector<Vec2> corners = {matrix.Apply({r.x, r.y}), matrix.Apply({r.x + r.w, r.y}),
                                       matrix.Apply({r.x + r.w, r.y + r.h}), matrix.Apply({r.x, r.y + r.h})};
    if (auto* clip = node.GetComponent<RectClip>(); clip && clip->Enabled())
        state.clip = Intersect(state.clip, Bounds(corners));
    if (auto* mask = node.GetComponent<ConvexMask>(); mask && mask->Enabled()) {
        std::vector<Vec2> shape;
        if (mask->polygon.size() >= 3)
            for (const auto& p : mask->polygon) shape.push_back(matrix.Apply(p));
        else
            shape = corners;
        // Masks nest by intersection. An empty result has to end the walk here, because children
        // would read an empty mask as no mask.
        state.mask = state.mask.empty() ? shape : ClipPolygon(shape, state.mask);
        if (state.mask.empty()) return;  // nothing below can show
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Visit(node.Child(i), fit, state, visit);
}

}  // namespace

Affine ScreenMatrix(const Node& node, const CanvasFit& fit) {
    // Starts at the node itself, as Visit applies a camera to its own node as well.
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* camera = n->GetComponent<Camera>(); camera && camera->Enabled())
            return fit.Matrix() * camera->Matrix() * node.WorldMatrix();
    return fit.Matrix() * node.WorldMatrix();
}

void VisitDrawn(Node& root, const CanvasFit& fit, const std::function<void(const DrawnGraphic&)>& visit) {
    Visit(root, fit, State{fit.Matrix(), std::nullopt, {}}, visit);
}

void SceneRenderer::Render(Scene& scene, RenderBackend& backend, Resources& resources) {
    const CanvasFit fit = CanvasFit::Compute(backend.OutputWidth(), backend.OutputHeight());
    backend.Clear(letterbox);
    backend.FillRect(fit.CanvasPixels(), background);
    // Nothing draws into the letterbox bars.
    const Rect canvas = fit.CanvasPixels();
    DrawContext context(backend, resources);
    std::optional<Rect> currentClip;
    bool clipSet = false;
    VisitDrawn(scene.Root(), fit, [&](const DrawnGraphic& d) {
        const auto clip = Intersect(d.clipRect, canvas);
        // The back end is called only when the clip differs from the previous graphic's; clipSet
        // forces the first call.
        if (!clipSet || !(clip == currentClip)) {
            backend.SetClip(clip);
            currentClip = clip;
            clipSet = true;
        }
        context.SetMatrix(d.matrix);
        context.SetMask(d.mask);
        d.graphic->Draw(context);
    });
    // Lifted so that whatever is drawn after the scene is not cut by the last graphic's clip.
    backend.SetClip(std::nullopt);
}

}  // namespace engine
