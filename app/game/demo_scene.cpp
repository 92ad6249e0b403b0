/*
 * Builds a demo scene by adding nodes and components under the scene's root, then leaves tweens, a
 * routine, per-frame updates and input callbacks to animate it. The steps depend on their order
 * because they find nodes by name: the controls look up the play field, a pour looks up the first
 * tube, and the last step looks up the star. The callbacks keep references to the scene and its
 * components, so those must live as long as the callbacks can run. Preferences, audio and input
 * may each be absent.
 */
#include "app/game/demo_scene.h"

#include <fmt/format.h>

#include "app/game/demo_liquid.h"
#include "engine/audio/audio.h"
#include "engine/input/input_system.h"
#include "engine/input/widgets.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/masks.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/text.h"
#include "engine/scene/scene.h"

namespace fizzwell {
namespace {

using engine::Color;
using engine::Ease;
using engine::Node;
using engine::Vec2;

// Both anchors take the same point, so position is an offset from that point of the parent. y
// grows downwards, which is why nodes anchored at the bottom (y = 1) use negative offsets.
Node& Place(Node& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    Node& n = parent.AddChild(name);
    n.transform.anchorMin = n.transform.anchorMax = anchor;
    n.transform.anchoredPosition = position;
    n.transform.sizeDelta = size;
    return n;
}

// Counts down from ten, one step a second, on a radial fill.
class DemoCountdown : public engine::ComponentOf<DemoCountdown> {
public:
    void OnEnable() override {
        // The component goes in as a parameter because the lambda object is gone once this
        // statement ends; a capture would go with it, while a parameter is kept in the coroutine's
        // frame.
        StartRoutine([](DemoCountdown& self) -> engine::Routine {
            // The Image on this node and the child named Label with its Text must exist before the
            // routine runs.
            auto& ring = *self.GetNode().GetComponent<engine::Image>();
            auto* label = self.GetNode().Find("Label")->GetComponent<engine::Text>();
            // Shows 10 down to 1 and starts again at 10, while the ring goes from 1.0 to 0.1; zero
            // never appears.
            for (int left = 10;; left = left > 1 ? left - 1 : 10) {
                label->text = std::to_string(left);
                ring.fillAmount = static_cast<float>(left) / 10;
                co_await engine::Seconds{1.0};
            }
        }(*this));
    }
};

void BuildBackground(Node& root) {
    Node& bg = root.AddChild("Background");
    bg.transform.Stretch();
    auto& mesh = bg.AddComponent<engine::Mesh>();
    // A vertical gradient: two colours per corner pair.
    const Color top = Color::Rgb(0x24345a), bottom = Color::Rgb(0x0f1626);
    mesh.vertices = {
        {{-540, -960}, top, {}}, {{540, -960}, top, {}}, {{540, 960}, bottom, {}}, {{-540, 960}, bottom, {}}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
}

void BuildTitle(Node& root, int launches) {
    Node& title = Place(root, "Title", {0.5f, 0}, {0, 170}, {1000, 260});
    title.AddComponent<engine::Text>(
        "<size=130>Fizz<color=#ffcc33>well</color></size>\n<size=44>engine demo  <sprite name=coin> " +
            std::to_string(120 + launches) + "</size>",
        60, Color::Rgb(0xffffff));
    Node& star = Place(root, "Star", {0.5f, 0}, {380, 120}, {110, 110});
    star.AddComponent<engine::Image>(Color{}, "engine/sprites/star.svg");
}

void BuildPlayField(engine::Scene& scene, Node& root) {
    // The play field is laid out on its own 1080-wide stage and drawn by a
    // second camera, slightly smaller and lower on the screen.
    Node& field = root.AddChild("PlayField");
    field.transform.Stretch();
    auto& camera = field.AddComponent<engine::Camera>();
    camera.center = {540, 960};
    camera.zoom = 0.9f;
    camera.viewport = {0, 380, 1080, 1120};

    const Color palette[] = {Color::Rgb(0xe84a5f), Color::Rgb(0x2fb8ff), Color::Rgb(0x8be04e), Color::Rgb(0xffc93c),
                             Color::Rgb(0xb36bff)};
    // Each row is a tube, and its entries are palette indices from the bottom layer up.
    const int layout[3][4] = {{0, 1, 2, 1}, {3, 0, 4, 2}, {4, 3, 1, 0}};
    for (int t = 0; t < 3; ++t) {
        Node& tube = Place(field, "", {0.5f, 0.5f}, {static_cast<float>(t - 1) * 260, 40}, {150, 500});
        tube.SetName("Tube" + std::to_string(t));
        Node& liquid = tube.AddChild("Liquid");
        liquid.transform.Stretch();
        // The polygon is made for the tube's own 150 x 500, which Liquid stretches over. Layers is
        // a child of Liquid so that the mask cuts it.
        liquid.AddComponent<engine::ConvexMask>().polygon = DemoTubeInside({150, 500});
        Node& layers = liquid.AddChild("Layers");
        layers.transform.Stretch();
        // DemoLiquid fetches this Mesh on each update and draws nothing without it.
        layers.AddComponent<engine::Mesh>();
        auto& l = layers.AddComponent<DemoLiquid>();
        for (int c : layout[t]) l.layers.push_back(palette[c]);
        // Four layers of 88 fill 352 of the tube's 500 units. The seeds 0, 7.3 and 14.6 below give
        // each tube its own waves.
        l.layerHeight = 88;
        l.seed = static_cast<float>(t) * 7.3f;
        Node& glass = tube.AddChild("Glass");
        glass.transform.Stretch();
        glass.AddComponent<engine::Image>(Color{}, "engine/sprites/tube.svg").raycastTarget = true;
        // Bob gently, each tube out of step with the others.
        auto bob = scene.Tweens().MoveY(tube, 10, 1.2);
        bob->SetEase(Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetDelay(0.3 * t);
    }
}

void BuildControls(engine::Scene& scene, Node& root, const engine::EngineServices& services) {
    Node& countdown = Place(root, "Countdown", {0, 1}, {130, -150}, {150, 150});
    countdown.AddComponent<engine::Image>(Color::Rgb(0x6fe3ff), "engine/sprites/ring.svg").fillMethod =
        engine::FillMethod::Radial360;
    Node& label = Place(countdown, "Label", {0.5f, 0.5f}, {0, 0}, {150, 150});
    label.AddComponent<engine::Text>("10", 56, Color::Rgb(0xffffff));
    countdown.AddComponent<DemoCountdown>();

    Node& sparks = Place(root, "Sparks", {0.5f, 1}, {0, -170}, {10, 10});
    auto& emitter = sparks.AddComponent<engine::ParticleEmitter>();
    // No steady stream: the sparks come from the single bursts asked for here and during a pour.
    emitter.emitting = false;
    emitter.sprite = "engine/sprites/spark.svg";
    emitter.startColor = Color::Rgb(0xffe27a);
    emitter.endColor = Color::Rgb(0xff6a3d, 0);
    emitter.Burst(40);

    Node& pour = Place(root, "PourButton", {0.5f, 1}, {0, -170}, {360, 120});
    pour.AddComponent<engine::Image>(Color{}, "engine/sprites/button.svg").raycastTarget = true;
    Node& caption = Place(pour, "Caption", {0.5f, 0.5f}, {0, -4}, {360, 120});
    caption.AddComponent<engine::Text>("Pour", 54, Color::Rgb(0xffffff));
    auto& button = pour.AddComponent<engine::Button>();
    Node* field = root.Find("PlayField");
    // A shared slot that outlasts a single click, so the next click can reach the sequence of the
    // last one; it is empty until the first pour.
    auto lastPour = std::make_shared<engine::SequencePtr>();
    button.AddListener([&scene, field, &emitter, audio = services.audio, lastPour] {
        Node* tube = field->Find("Tube0");
        if (!tube) return;
        // A second tap finishes the pour in progress before starting anew.
        if (*lastPour) (*lastPour)->Kill(true);
        emitter.Burst(30);
        tube->SetAsLastSibling();  // drawn over the tubes it passes
        if (audio) audio->PlayOnce("engine/sounds/pour.wav");
        // Lift the first tube over the last along a curve, tip it, bring it back.
        const Vec2 home = tube->transform.anchoredPosition;
        // The home position is read after the earlier pour was finished; read before that, a tap
        // in mid-flight would take a point on the curve for home. The steps below add up to 1.85
        // seconds at a time scale of 1, with the second burst at 1.15, before the tube turns back.
        auto seq = scene.Tweens().NewSequence();
        seq->Append(scene.Tweens().MovePath(*tube, {{-260, -300}, {200, -380}, {300, -240}}, 0.6))
            .Append(scene.Tweens().Rotate(*tube, 70, 0.25))
            .AppendInterval(0.3)
            .AppendCallback([&emitter] { emitter.Burst(20); })
            .Append(scene.Tweens().Rotate(*tube, 0, 0.2))
            .Append(scene.Tweens().Move(*tube, home, 0.5));
        seq->SetLink(*tube);
        *lastPour = seq;
    });

    Node& speed = Place(root, "SpeedSlider", {1, 1}, {-200, -150}, {280, 36});
    speed.AddComponent<engine::Image>(Color::Rgb(0x41557a)).raycastTarget = true;
    Node& knob = Place(speed, "Fill", {0, 0.5f}, {0, 0}, {280, 36});
    knob.transform.pivot = {0, 0.5f};
    auto& fill = knob.AddComponent<engine::Image>(Color::Rgb(0x6fe3ff));
    auto& slider = speed.AddComponent<engine::Slider>();
    slider.minValue = 0.25f;
    slider.maxValue = 2;
    slider.SetValue(1, false);
    // The callback is not set yet, so the bar is filled by hand: (1 - 0.25) / 1.75 is about 0.43.
    // The 1.75 is maxValue less minValue and has to change with them, here and in the callback.
    fill.fillAmount = (1 - 0.25f) / 1.75f;
    slider.onValueChanged = [&scene, &fill](float v) {
        scene.Tweens().SetTimeScale(v);
        fill.fillAmount = (v - 0.25f) / 1.75f;
    };
    Node& speedLabel = Place(speed, "SpeedLabel", {0.5f, 0}, {0, -36}, {280, 50});
    speedLabel.AddComponent<engine::Text>("tween speed", 34, Color::Rgb(0xc8d6f0));

    if (services.input)
        services.input->AddKeyListener([&button](const std::string& key) {
            // Takes the same path as a tap, so a pour in progress is finished first here too.
            if (key == "space") button.Click();
        });
}

}  // namespace

void BuildDemoScene(engine::Scene& scene, const engine::EngineServices& services) {
    Node& root = scene.Root();
    int launches = 0;
    if (services.prefs) {
        // Counted before the title is built, so the first launch shows 121 coins there; without a
        // preference store it shows 120.
        launches = static_cast<int>(services.prefs->GetInt("demo.launches", 0)) + 1;
        services.prefs->SetInt("demo.launches", launches);
        services.prefs->Save();
    }
    BuildBackground(root);
    BuildTitle(root, launches);
    BuildPlayField(scene, root);
    BuildControls(scene, root, services);

    Node* star = root.Find("Star");
    // A full turn ends where it began, so the endless loop has no jump, and the linear ease keeps
    // the speed even across the join.
    scene.Tweens().Rotate(*star, 360, 6)->SetEase(Ease::Linear).SetLoops(-1);
    scene.Tweens().Scale(*star, {1.2f, 1.2f}, 0.8)->SetEase(Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace fizzwell
