/*
 * Builds the node tree of one play-field tube and returns the Tube component that runs it. The
 * pieces are added back to front, with names shared through tube_nodes, because Tube finds them by
 * name when it is created. That is why the root gets its TubeImage and Tube components last, after
 * the pieces they need. The streams, the second water layer and the bubble mask start hidden and
 * the emitters start off, until the tube's animations need them.
 */
#include "view/tube/tube_builder.h"

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/masks.h"
#include "engine/render/particle_emitter.h"
#include "engine/scene/node.h"
#include "game/core/registry/pool.h"
#include "view/layout/tube_layout.h"
#include "view/skins/game_resources.h"
#include "view/skins/tube_image.h"
#include "view/tube/color_symbol.h"
#include "view/tube/liquid_layer.h"
#include "view/tube/tube.h"

namespace view {

namespace {

using namespace tube_nodes;

constexpr engine::Vec2 kTubeSize{TUBE_SIZE_X, TUBE_SIZE_Y};

// Without a size the piece covers the whole tube box; the position markers pass zero.
engine::Node& AddPiece(engine::Node& parent, const char* name, engine::Vec2 size = kTubeSize) {
    engine::Node& node = parent.AddChild(name);
    node.transform.sizeDelta = size;
    return node;
}

// The height of 100 is a starting value, and the pour code sets the length it needs. Since the
// pivot is at the top, a longer stream grows downwards and its upper end stays where it was
// placed.
engine::Image& AddStream(engine::Node& parent, const char* name, const std::string& sprite) {
    engine::Node& node = AddPiece(parent, name, {kStreamWidth, 100});
    // Hangs from its top.
    node.transform.pivot = {0.5f, 0};
    auto& image = node.AddComponent<engine::Image>(engine::Color{1, 1, 1, 1}, sprite);
    // Wider than the stream, so it reads as a tag on the falling liquid.
    ColorSymbol& symbol = AddColorSymbol(node, kStreamSymbolSize);
    symbol.GetNode().transform.anchorMin = symbol.GetNode().transform.anchorMax = {0.5f, 0};
    node.SetActive(false);
    return image;
}

// One set of values serves the three emitters; a caller changes what differs on the returned
// reference, as the surface bubbles do.
engine::ParticleEmitter& AddEmitter(engine::Node& parent, const char* name, const std::string& sprite) {
    engine::Node& node = AddPiece(parent, name, {10, 10});
    auto& emitter = node.AddComponent<engine::ParticleEmitter>();
    emitter.emitting = false;
    emitter.sprite = sprite;
    emitter.rate = 30;
    emitter.lifeMin = 0.25f;
    emitter.lifeMax = 0.5f;
    emitter.speedMin = 60;
    emitter.speedMax = 180;
    emitter.spread = 50;
    emitter.startSize = 10;
    emitter.endSize = 2;
    emitter.maxParticles = 64;
    return emitter;
}

}  // namespace

Tube& CreateTube(engine::Node& parent, const std::string& name) {
    const GameResources& resources = game::core::Pool::Get<GameResources>();
    engine::Node& root = parent.AddChild(name);
    root.transform.sizeDelta = kTubeSize;

    engine::Node& pedestal = AddPiece(root, kPedestal);
    engine::Node& glow = AddPiece(root, kGlow);
    AddStream(root, kStream, resources.waterStreamSprite);
    AddStream(root, kStreamFade, resources.waterStreamFadeSprite);

    engine::Node& liquid = AddPiece(root, kLiquid);
    CreateLiquidLayer(liquid, "SecondWater").Show(false);

    engine::Node& mask = AddPiece(root, kMask);
    mask.AddComponent<engine::ConvexMask>();
    engine::Node& bubbleMask = AddPiece(mask, "BubbleMask");
    // The mask's own image stays invisible; its fill follows the liquid.
    auto& maskImage = bubbleMask.AddComponent<engine::Image>(engine::Color{1, 1, 1, 0});
    maskImage.fillMethod = engine::FillMethod::Vertical;
    // Nested in the outer mask, so the bubbles are cut twice: by the glass's inner shape and by
    // the liquid's height. The pour effect hangs under the outer mask alone, so its droplets can
    // show above the surface.
    bubbleMask.AddComponent<engine::ConvexMask>();
    engine::Node& bubbles = AddPiece(bubbleMask, "BubbleRaw", {60, TUBE_SIZE_Y * 0.8f});
    bubbles.AddComponent<engine::Image>(engine::Color{1, 1, 1, 0.5f},
                                        resources.listBubbleSprite.empty() ? "" : resources.listBubbleSprite.front());
    bubbleMask.SetActive(false);
    engine::Node& effect = AddPiece(mask, "PourEffect", {10, 10});
    AddEmitter(effect, "Splash", resources.dropletSprite);
    AddEmitter(effect, "SplashEnd", resources.splashSprite);
    auto& surfaceBubbles = AddEmitter(effect, "SurfaceBubble",
                                      resources.listBubbleSprite.empty() ? "" : resources.listBubbleSprite.front());
    // Y points down, so negative gravity makes the bubbles rise.
    surfaceBubbles.gravity = {0, -80};
    surfaceBubbles.speedMin = 10;
    surfaceBubbles.speedMax = 40;

    engine::Node& glass = AddPiece(root, kGlass);
    engine::Node& seal = AddPiece(root, kSeal);
    AddPiece(root, kTubeTop, {0, 0});
    AddPiece(root, kTubeBot, {0, 0});
    AddPiece(root, kTopTubePos, {0, 0});

    engine::Node& button = root.AddChild(kTubeBtn);
    button.transform.Stretch();
    // Invisible, but as a raycast target it gives the button an area to be tapped.
    button.AddComponent<engine::Image>(engine::Color{1, 1, 1, 0}).raycastTarget = true;
    button.AddComponent<engine::Button>();

    auto& image = root.AddComponent<TubeImage>();
    image.glowParent = &glow;
    image.glassParent = &glass;
    image.sealParent = &seal;
    image.pedestalParent = &pedestal;
    return root.AddComponent<Tube>();
}

}  // namespace view
