/*
 * Assembles the play field's node tree and returns the GamePlayGroup that holds pointers into it.
 * BuildPlayField adds the layers back to front: camera fill, background, water surfaces, tubes,
 * balls, tap area, confetti, tutorial. Tubes own no water heights of their own; ShareSurfaces
 * gives each one callbacks that sample the group's shared surfaces, so the surfaces must be built
 * before the tubes. The confetti must in turn exist before the tubes receive their burst callback,
 * because that callback copies the pointer.
 */
#include "view/playfield/play_field_builder.h"

#include <string>

#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/text.h"
#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/registry/pool.h"
#include "view/effects/confetti.h"
#include "view/playfield/background_canvas_ui.h"
#include "view/playfield/game_play_group.h"
#include "view/playfield/tube_tap_area.h"
#include "view/skins/game_resources.h"
#include "view/tube/tube.h"
#include "view/tube/tube_builder.h"
#include "view/water/dynamic_water_2d.h"
#include "view/water/generate_wave.h"

namespace view {

namespace {

engine::Node& Centered(engine::Node& parent, const std::string& name, engine::Vec2 size, engine::Vec2 at = {}) {
    engine::Node& node = parent.AddChild(name);
    node.transform.sizeDelta = size;
    node.transform.anchoredPosition = at;
    return node;
}

// The white tint leaves the sprite's own colours unchanged. Callers keep the address of the
// returned component, and set the sprite later where none is passed.
engine::Image& AddImage(engine::Node& parent, const std::string& name, engine::Vec2 size,
                        const std::string& sprite = {}) {
    return Centered(parent, name, size).AddComponent<engine::Image>(engine::Color{1, 1, 1, 1}, sprite);
}

}  // namespace

BackgroundCanvasUI& BuildThemeBackground(engine::Node& parent, const std::string& name) {
    engine::Node& node = Centered(parent, name, {1080, 1920});
    auto& background = node.AddComponent<BackgroundCanvasUI>();
    background.backgroundSimple = &AddImage(node, "Simple", BackgroundCanvasUI::kBackgroundSize);
    background.backgroundTile = &AddImage(node, "Tile", BackgroundCanvasUI::kBackgroundSize);
    background.backgroundTop = &AddImage(node, "Top", {1080, 600});
    // Centred at -660 with a height of 600, the image spans -960 to -360, so its outer edge meets
    // the edge of the 1920-high parent (half of 1920 is 960).
    background.backgroundTop->GetNode().transform.anchoredPosition = {0, -660};
    background.blurImage = &AddImage(node, "Blur", {1440, 1920});
    // Alpha 0 keeps the blur layer invisible until something raises it.
    background.blurImage->color = {1, 1, 1, 0};
    return background;
}

namespace {

// Strips in their own units: x from -8 to 8 across a tube, splashed at 0,
// +-1 and 5 by the animations and the rest ripple.
constexpr Bound kSurfaceBound{0, 8, -1, -8};

// Creates one set of surfaces for the whole field instead of one per tube. The spring ones are
// DynamicWater2D and the noise ones GenerateWave; both kinds get the same bound, so an x means the
// same place on either.
void BuildSurfaces(engine::Node& field, GamePlayGroup& group) {
    engine::Node& node = field.AddChild("WaterSurfaces");
    const auto spring = [&node](const char* name) {
        return &node.AddChild(name).AddComponent<DynamicWater2D>(kSurfaceBound, 33, 6.0f, 2.5f);
    };
    const auto noise = [&node](const char* name) {
        return &node.AddChild(name).AddComponent<GenerateWave>(kSurfaceBound, 33);
    };
    group.waterOut = spring("WaterOut");
    group.waterIdle = spring("WaterIdle");
    group.oldDynamicWaterIn = spring("OldWaterIn");
    group.newDynamicWaterIn = spring("NewWaterIn");
    group.newDynamicWaterOut = noise("NewWaterOut");
    group.newDynamicWaterIn2 = noise("NewWaterIn2");
    group.newDynamicWaterIn2BG = noise("NewWaterIn2BG");
    // These four are bare nodes without a surface component, so there is no height to sample from
    // them.
    group.oldWaterOut = &node.AddChild("OldWaterOutStyle");
    group.oldWaterIn = &node.AddChild("OldWaterInStyle");
    group.newWaterOut = &node.AddChild("NewWaterOutStyle");
    group.newWaterIn = &node.AddChild("NewWaterInStyle");
}

void BuildConfetti(engine::Node& field, GamePlayGroup& group, const GameResources& resources) {
    const auto system = [&resources](engine::Node& parent, int i, float speed) {
        engine::Node& node = parent.AddChild("Confetti" + std::to_string(i));
        auto& emitter = node.AddComponent<engine::ParticleEmitter>();
        // Emitters start idle; building the field must not set off an effect.
        emitter.emitting = false;
        // The check also keeps the modulo below from dividing by zero. Sprites repeat when there
        // are fewer than emitters: with 4 sprites, emitter 6 takes sprite 2. An empty list leaves
        // the emitter's default sprite.
        if (!resources.listConfettiSprite.empty())
            emitter.sprite =
                resources.listConfettiSprite[static_cast<std::size_t>(i) % resources.listConfettiSprite.size()];
        static const engine::Color kTints[] = {
            {1, 0.35f, 0.4f, 1}, {0.3f, 0.75f, 1, 1}, {1, 0.85f, 0.25f, 1}, {0.5f, 0.9f, 0.4f, 1}, {0.8f, 0.5f, 1, 1}};
        // Tints cycle on their own count of five, separately from the sprites, so emitter 7 gets
        // tint 2. The modulus must match the length of kTints.
        emitter.startColor = kTints[i % 5];
        // Ending on the same tint at alpha 0 makes a piece fade out without shifting hue.
        emitter.endColor = kTints[i % 5].WithAlpha(0);
        emitter.spread = 70;
        // Speeds range from half the given value up to all of it: 350 to 700 for the rain, 250 to
        // 500 for the bursts.
        emitter.speedMin = speed * 0.5f;
        emitter.speedMax = speed;
        emitter.startSize = 30;
        emitter.endSize = 18;
        emitter.lifeMin = 1.2f;
        emitter.lifeMax = 2.4f;
        emitter.gravity = {0, 500};
        return &node;
    };
    engine::Node& rain = Centered(field, "Confetti", {1080, 1920});
    for (int i = 0; i < 15; ++i) system(rain, i, 700);
    auto& confetti = rain.AddComponent<Confetti>();
    confetti.maxPosition = {420, 500};
    group.confetti = &confetti;

    engine::Node& bursts = Centered(field, "ConfettiDirection", {1080, 1920});
    // These nodes reuse the names Confetti0 to Confetti3 from the rain, so a lookup by name has to
    // start from the right parent.
    for (int i = 0; i < 4; ++i) system(bursts, i, 500);
    group.confettiDirection = &bursts.AddComponent<ConfettiDirection>();
}

void BuildTutorial(engine::Node& field, GamePlayGroup& group, const GameResources& resources) {
    engine::Node& tut = Centered(field, "TutGroup", {1080, 1920});
    group.tutGroup = &tut;
    engine::Node& text = Centered(tut, "TutText", GamePlayGroup::kTutTextSize,
                                  GamePlayGroup::ToAnchored(GamePlayGroup::kTutTextAt));
    group.tutTxt = &text.AddComponent<engine::Text>("", 52, engine::Color{1, 1, 1, 1});
    // The text and the hand both start hidden while their TutGroup parent stays active, so each
    // can be shown separately.
    text.SetActive(false);
    engine::Node& hand = Centered(tut, "TutHand", {150, 180});
    // With the pivot on the middle of an edge, anchoredPosition places that point and not the
    // centre of the 150 by 180 image.
    hand.transform.pivot = {0.5f, 0};  // the fingertip
    hand.AddComponent<engine::Image>(engine::Color{1, 1, 1, 1}, resources.tutHandSprite);
    hand.SetActive(false);
    group.tuthandRect = &hand;
}

// The layers' top edges follow the play field's surfaces; the out-flowing
// and filling ones depend on the tap mode, read when the surface is.
void ShareSurfaces(const GamePlayGroup& group, Tube& tube) {
    // The callbacks keep this pointer after the function returns, so the group must outlive any
    // tube that still samples its surfaces.
    const GamePlayGroup* field = &group;
    tube.waterOut = [field](float x) {
        // Read on every sample, so a change of tap mode takes effect without rebinding the tubes.
        // Without ball mode or the noise surface, the height comes from the spring surface, and
        // failing that is a flat 0.
        const bool ball = game::core::Pool::Get<game::core::Tarn::Game>().isWaterBall;
        if (ball && field->newDynamicWaterOut) return field->newDynamicWaterOut->HeightAt(x);
        return field->waterOut ? field->waterOut->HeightAt(x) : 0.0f;
    };
    tube.waterIn = [field](float x) {
        // The group is asked for the filling surface at each sample, because the answer can change
        // between pours; null gives a flat 0.
        const DynamicWater2D* filling = field->waterIn();
        return filling ? filling->HeightAt(x) : 0.0f;
    };
    // Unlike the two callbacks above, these read the group's pointers once, during the build, so
    // BuildSurfaces has to have filled them already.
    tube.waterIdle = SurfaceOf(group.waterIdle);
    tube.waterInSecond = SurfaceOf(group.newDynamicWaterIn2BG);
    tube.newDynamicWaterIn2 = group.newDynamicWaterIn2;
    tube.newDynamicWaterIn2BG = group.newDynamicWaterIn2BG;
}

// Larger than any window's view of the field: every column runs the full
// height of the screen.
constexpr engine::Vec2 kTapAreaSize{4 * 1080, 4 * 1920};

}  // namespace

GamePlayGroup& BuildPlayField(engine::Node& parent) {
    const auto& resources = game::core::Pool::Get<GameResources>();
    engine::Node& field = parent.AddChild("GamePlay");
    field.transform.Stretch();
    auto& group = field.AddComponent<GamePlayGroup>();
    auto& camera = field.AddComponent<engine::Camera>();
    group.gameplayCanvas = &camera;
    group.levelPreviewCamera.zoom = 0.62f;
    group.levelPreviewCamera.viewport = {140, 360, 800, 1000};
    // Called once the gameplay camera pointer and the preview camera's settings are in place.
    group.SetCameraGamePlay(false);

    // The theme's camera colour shows wherever the background art does not.
    group.cameraFill = &AddImage(field, "CameraColor", {BackgroundCanvasUI::kBackgroundSize.x, 1920});
    // Copied once here; a later change to the main camera's background does not reach this image
    // by itself.
    group.cameraFill->color = group.mainCamera.background;
    group.background = &BuildThemeBackground(field, "Background");
    BuildSurfaces(field, group);

    engine::Node& tubes = Centered(field, "LevelTubes", {1080, 1920});
    group.curLevelTube = &tubes;
    for (int i = 0; i < kPlayFieldTubeSlots; ++i) {
        Tube& tube = CreateTube(tubes, "Tube" + std::to_string(i));
        ShareSurfaces(group, tube);
        // Each slot is fully built and wired but hidden, so a level only has to activate the ones
        // it needs. A tube's index in group.tubes is its slot number.
        tube.GetNode().SetActive(false);
        group.tubes.push_back(&tube);
    }

    engine::Node& balls = Centered(field, "WaterBalls", {1080, 1920});
    group.waterBallParent = &balls;
    engine::Node& ball = Centered(balls, "WaterBall", {96, 96});
    ball.AddComponent<engine::Image>(engine::Color{1, 1, 1, 1}, resources.ballWhiteSprite);
    // The template itself stays hidden; it only holds the look of a ball.
    ball.SetActive(false);
    group.waterBall = &ball;

    // Over the tubes and the balls, under everything the screens draw.
    engine::Node& taps = Centered(field, "TubeTapArea", kTapAreaSize);
    // Alpha 0 draws nothing, while raycastTarget still makes the image catch taps.
    taps.AddComponent<engine::Image>(engine::Color{1, 1, 1, 0}).raycastTarget = true;
    // TubeAt finds no tube while field is null, so without this assignment every tap here would be
    // ignored.
    taps.AddComponent<TubeTapArea>().field = &group;

    // Must come before the loop below: confettiAt copies confettiDirection by value, and a null
    // copied too early would silence the bursts for good.
    BuildConfetti(field, group, resources);
    // A completed tube bursts where it stands, whatever filled it.
    for (Tube* tube : group.tubes)
        tube->confettiAt = [bursts = group.confettiDirection](engine::Vec2 world) {
            // StartEffect is given a point in the burst node's own space. If that node sat
            // unscaled and unrotated at world (100, 50), the world point (130, 50) would become
            // (30, 0).
            if (bursts) bursts->StartEffect(bursts->GetNode().WorldMatrix().Inverse().Apply(world));
        };
    BuildTutorial(field, group, resources);
    return group;
}

}  // namespace view
