/*
 * Builds tweens that change a graphic's colour in place through a captured reference, linked to
 * the graphic's node.
 */
#include "engine/render/graphic.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_manager.h"

namespace engine {

std::shared_ptr<Tweener<float>> TweenManager::Fade(Graphic& graphic, float alpha, double duration) {
    auto t = To<float>([&graphic] { return graphic.color.a; }, [&graphic](const float& a) { graphic.color.a = a; },
                       alpha, duration);
    t->SetLink(graphic.GetNode());
    return t;
}

// Writes the whole colour, alpha included, so it and a Fade running on the same graphic overwrite
// each other's alpha.
std::shared_ptr<Tweener<Color>> TweenManager::ColorTo(Graphic& graphic, Color to, double duration) {
    auto t = To<Color>([&graphic] { return graphic.color; }, [&graphic](const Color& c) { graphic.color = c; }, to,
                       duration);
    t->SetLink(graphic.GetNode());
    return t;
}

}  // namespace engine
