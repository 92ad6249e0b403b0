/*
 * Drives an InputSystem with hand-made events over a small scene and checks what buttons, sliders,
 * scroll views, toggles and text fields make of them. The fixture places boxes by their top-left
 * corner, hangs logging buttons on them and sends drags; the tests then compare the log or the
 * widget's value with what the layout predicts. Positions are in canvas units, 1080 by 1920 here,
 * not in the 540 by 960 passed to the fit. One test also records a session and loads it back as
 * script commands, and the last checks the encoding that carries typed text through such a script.
 */
#include "engine/input/input_system.h"

#include <gtest/gtest.h>

#include "engine/app/input_recorder.h"
#include "engine/app/script.h"
#include "engine/input/text_field.h"
#include "engine/input/widgets.h"
#include "engine/render/text.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/masks.h"
#include "scene_fixture.h"
#include "temp_dir.h"

namespace {

using engine::Color;
using engine::InputEvent;
using engine::Node;
using engine::Vec2;
using engine::testing::SceneFixture;

struct InputFixture : ::testing::Test, SceneFixture {
    // Base classes are constructed before members, so the scene exists when its root is handed
    // over here, and it outlives input.
    engine::InputSystem input{scene.Root()};

    InputFixture() { input.SetFit(engine::CanvasFit::Compute(540, 960)); }

    // With both anchors and the pivot at zero, pos is the box's top-left corner measured from the
    // parent's top-left, and size is its whole extent. The Image makes the box something a press
    // can hit; with target false the press goes to what lies beneath.
    Node& Box(Node& parent, const char* name, Vec2 pos, Vec2 size, bool target = true) {
        Node& n = parent.AddChild(name);
        n.transform.anchorMin = n.transform.anchorMax = {0, 0};
        n.transform.pivot = {0, 0};
        n.transform.anchoredPosition = pos;
        n.transform.sizeDelta = size;
        n.AddComponent<engine::Image>(Color{}).raycastTarget = target;
        return n;
    }
    // The listener keeps references to both the log and the node, so the two must be alive
    // whenever a tap can reach this button.
    engine::Button& ButtonOn(Node& n, std::vector<std::string>& log) {
        auto& b = n.AddComponent<engine::Button>();
        b.AddListener([&log, &n] { log.push_back(n.Name()); });
        return b;
    }
    // Sends one press, evenly spaced moves and a release. The last move lands on the end point
    // itself, since i / steps reaches 1: from x 150 to 400 in five steps the moves go to 200, 250,
    // 300, 350 and 400.
    void Drag(Vec2 from, Vec2 to, int steps = 5) {
        input.Handle({InputEvent::Type::Down, from, {}});
        for (int i = 1; i <= steps; ++i)
            input.Handle({InputEvent::Type::Move,
                          engine::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)),
                          {}});
        input.Handle({InputEvent::Type::Up, to, {}});
    }
};

TEST_F(InputFixture, ATapReachesTheTopMostTargetOrTheHandlerAboveIt) {
    std::vector<std::string> log;
    Node& back = Box(scene.Root(), "back", {0, 0}, {1080, 1920});
    ButtonOn(back, log);
    Node& panel = Box(scene.Root(), "panel", {100, 100}, {400, 400});
    ButtonOn(panel, log);
    Box(panel, "icon", {50, 50}, {100, 100});            // no handler: bubbles to panel
    Box(panel, "glass", {200, 200}, {100, 100}, false);  // not a target: ignored

    input.Tap({200, 200});  // on the icon
    input.Tap({350, 350});  // on the panel, under the glass
    input.Tap({900, 900});  // only the background
    // With the panel inactive its icon is out of reach too, so the first point now falls through
    // to the background and adds the second "back".
    panel.SetActive(false);
    input.Tap({200, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"panel", "panel", "back", "back"}));
}

TEST_F(InputFixture, ReleasingElsewhereOrOnADisabledButtonIsNoTap) {
    std::vector<std::string> log;
    Node& a = Box(scene.Root(), "a", {0, 0}, {100, 100});
    auto& button = ButtonOn(a, log);
    Box(scene.Root(), "b", {500, 500}, {100, 100});
    // Pressed on one box and released on another: neither a click for the box that was pressed nor
    // for the one under the release.
    input.Handle({InputEvent::Type::Down, {50, 50}, {}});
    input.Handle({InputEvent::Type::Up, {550, 550}, {}});
    button.interactable = false;
    input.Tap({50, 50});
    EXPECT_TRUE(log.empty());
}

TEST_F(InputFixture, TapsFollowASecondCameraAndClipping) {
    std::vector<std::string> log;
    Node& field = scene.Root().AddChild("field");
    field.transform.Stretch();
    auto& camera = field.AddComponent<engine::Camera>();
    // The field's centre (540, 960) is drawn at the viewport's centre (540, 480) and distances
    // from it are halved. The tube's left edge, 100 left of the centre, therefore appears at 540 -
    // 50 = 490.
    camera.zoom = 0.5f;
    camera.viewport = {0, 0, 1080, 960};
    ButtonOn(Box(field, "tube", {440, 860}, {200, 200}), log);  // drawn at 490..590 x 430..530
    // The view is no target itself and clips its children to y 1500..1700. The button inside
    // starts 300 below the view's top, so it spans 1800..2000 and lies wholly outside the clip.
    Node& view = Box(scene.Root(), "view", {0, 1500}, {1080, 200}, false);
    view.AddComponent<engine::RectClip>();
    ButtonOn(Box(view, "hidden", {0, 300}, {1080, 200}), log);  // scrolled out of sight

    input.Tap({540, 480});
    input.Tap({540, 960});   // where the box would be without the camera
    input.Tap({540, 1850});  // over the clipped-away button
    EXPECT_EQ(log, (std::vector<std::string>{"tube"}));
}

TEST_F(InputFixture, SlidersFollowDragsAndScrollViewsTakeDragsFromTheirButtons) {
    Node& track = Box(scene.Root(), "track", {100, 100}, {400, 50});
    auto& slider = track.AddComponent<engine::Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    // The track spans x 100..500, so the end of the drag is (400 - 100) / 400 = 0.75 of the way
    // along, which the range 0 to 10 turns into 7.5.
    Drag({150, 125}, {400, 125});
    EXPECT_NEAR(slider.Value(), 7.5, 1e-3);
    input.Tap({900, 125});  // outside the track: nothing
    EXPECT_NEAR(slider.Value(), 7.5, 1e-3);

    std::vector<std::string> log;
    // The list shows y 600..1000 and its content is 1000 high, so the content can move up by at
    // most 1000 - 400 = 600.
    Node& view = Box(scene.Root(), "list", {0, 600}, {1080, 400});
    view.AddComponent<engine::RectClip>();
    auto& scroll = view.AddComponent<engine::ScrollView>();
    Node& content = view.AddChild("content");
    content.transform.anchorMin = content.transform.anchorMax = {0, 0};
    content.transform.pivot = {0, 0};
    content.transform.sizeDelta = {1080, 1000};
    scroll.content = &content;
    ButtonOn(Box(content, "row", {0, 0}, {1080, 150}), log);

    // The row covers y 600..750 at first, so the press lands on its button. The scroll view has to
    // take the drag over from it: the content follows by 500 - 700 = -200 and the release must not
    // count as a click.
    Drag({540, 700}, {540, 500});  // starts on the row, moves far: a scroll
    EXPECT_NEAR(content.transform.anchoredPosition.y, -200, 1e-3);
    EXPECT_TRUE(log.empty());
    Drag({540, 700}, {540, -2000});  // clamped: the content's end stops at the view's end
    EXPECT_NEAR(content.transform.anchoredPosition.y, -600, 1e-3);
    input.Tap({540, 450});  // the row now sits at 0..150 - 600 + 600: above the view
    EXPECT_TRUE(log.empty());
}

TEST_F(InputFixture, TogglesFlipOnTapsAndNotifyOnlyOnChange) {
    Node& n = Box(scene.Root(), "sound", {0, 0}, {100, 100});
    auto& toggle = n.AddComponent<engine::Toggle>();
    std::vector<bool> changes;
    // The toggle starts off, so the two taps report true and then false, which leaves it off for
    // the silent change that follows.
    toggle.onValueChanged = [&](bool on) { changes.push_back(on); };
    input.Tap({50, 50});
    input.Tap({50, 50});
    toggle.SetOn(true, false);  // silent
    toggle.SetOn(true);         // no change, no call
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(InputFixture, AHandlerAboveACameraGetsItsOwnLocalPositions) {
    Node& panel = Box(scene.Root(), "panel", {0, 0}, {1080, 1920}, false);
    auto& slider = panel.AddComponent<engine::Slider>();
    Node& field = panel.AddChild("field");
    field.transform.Stretch();
    auto& camera = field.AddComponent<engine::Camera>();
    camera.zoom = 0.5f;
    Box(field, "thing", {0, 0}, {1080, 1920});  // drawn in the middle quarter
    // The box is drawn from x 270 to 810, so 675 is 0.75 across it but 675 / 1080 = 0.625 across
    // the panel. The press hits the box, bubbles up to the slider above the camera, and must be
    // converted to the panel's space; keeping the camera's space would give 0.75.
    input.Tap({540 + 135, 960});                // three quarters of the way across the drawn box, 62.5% of the panel
    EXPECT_NEAR(slider.Value(), 0.625f, 1e-3);
}

TEST_F(InputFixture, AHandlerDestroyedMidPressIsLeftAlone) {
    std::vector<std::string> log;
    Node& a = Box(scene.Root(), "a", {0, 0}, {100, 100});
    ButtonOn(a, log);
    input.Handle({InputEvent::Type::Down, {50, 50}, {}});
    a.Destroy();
    // The step frees the node while it is still the pressed one, so the release below must not
    // reach a handler that no longer exists.
    Step();  // freed
    input.Handle({InputEvent::Type::Up, {50, 50}, {}});
    EXPECT_TRUE(log.empty());
}

TEST_F(InputFixture, TheRecorderWritesAScriptThatReplaysTheSameEvents) {
    engine::testing::TempDir dir;
    const auto path = (dir / "session.txt").string();
    std::vector<InputEvent> seen;
    {
        engine::InputRecorder recorder(path, 12345);
        ASSERT_TRUE(recorder.IsOpen());
        // The observer refers to the recorder, which dies with this block, so no further event may
        // be sent through input afterwards. Each event is stamped with the current frame count,
        // from which the waits between commands are worked out.
        input.SetObserver([&](const InputEvent& e) {
            seen.push_back(e);
            recorder.Record(e, clock.FrameCount());
        });
        Step(3);
        input.Tap({10.5f, 20});
        Step(2);
        input.Handle({InputEvent::Type::Move, {1, 1}, {}});  // not pressed: dropped
        input.Handle({InputEvent::Type::Down, {100, 100}, {}});
        Step();
        input.Handle({InputEvent::Type::Move, {120, 100}, {}});
        input.Handle({InputEvent::Type::Up, {140, 100}, {}});
        input.Key("space");
        Step(4);
        // The note holds a line break, so its second line has to be written as a comment as well;
        // left bare, it would be read as a command.
        recorder.Note("moves [[0, 1, 2]]\nsecond line");
        recorder.Finish(clock.FrameCount());
    }
    auto script = engine::LoadScript(path);
    ASSERT_EQ(script.error, "");
    using K = engine::ScriptCommand::Kind;
    std::vector<std::string> replay;
    for (const auto& c : script.commands) {
        switch (c.kind) {
            case K::Frames: replay.push_back("frames " + std::to_string(static_cast<int>(c.number))); break;
            case K::Down: replay.push_back("down " + std::to_string(static_cast<int>(c.point.x))); break;
            case K::Move: replay.push_back("move " + std::to_string(static_cast<int>(c.point.x))); break;
            case K::Up: replay.push_back("up " + std::to_string(static_cast<int>(c.point.x))); break;
            case K::Key: replay.push_back("key " + c.text); break;
            case K::Quit: replay.push_back("quit"); break;
            case K::Seed: replay.push_back("seed " + std::to_string(static_cast<long long>(c.number))); break;
            default: replay.push_back("?");
        }
    }
    // The seed comes first, the note is a comment the replay skips.
    EXPECT_EQ(replay, (std::vector<std::string>{"seed 12345", "frames 3", "down 10", "up 10", "frames 2", "down 100",
                                                "frames 1", "move 120", "up 140", "key space", "frames 4", "quit"}));
    // The switch above cuts coordinates to whole numbers, so this checks that the fraction
    // survived. Index 2 is the first press, after the seed and the wait.
    EXPECT_FLOAT_EQ(script.commands[2].point.x, 10.5f);
}

}  // namespace

namespace {

TEST_F(InputFixture, AFocusedTextFieldTakesTypingAndKeepsKeysFromTheShortcuts) {
    std::vector<std::string> keys;
    // Stands in for the game's shortcuts: a key shows up here only when no focused field has taken
    // it.
    input.AddKeyListener([&keys](const std::string& k) { keys.push_back(k); });
    Node& fieldNode = Box(scene.Root(), "Field", {100, 100}, {400, 100});
    auto& label = fieldNode.AddChild("Label").AddComponent<engine::Text>("", 40, Color{1, 1, 1, 1});
    auto& field = fieldNode.AddComponent<engine::TextField>();
    field.label = &label;
    field.placeholder = "Your name";
    // The limit counts characters, not bytes: the three typed first take four bytes, and two more
    // still fit.
    field.maxChars = 5;
    std::string submitted;
    field.onSubmit = [&submitted](const std::string& v) { submitted = v; };
    Node& other = Box(scene.Root(), "Other", {100, 600}, {400, 100});
    std::vector<std::string> taps;
    ButtonOn(other, taps);

    input.Text("ignored");  // nothing focused yet
    input.Key("q");
    EXPECT_EQ(field.Value(), "");
    EXPECT_EQ(keys, std::vector<std::string>{"q"});

    input.Tap({300, 150});
    ASSERT_TRUE(field.IsFocused());
    input.Text("Zo\xc3\xab");
    input.Text("\t\x01");  // control characters are dropped
    input.Key("q");        // typing, not the shortcut
    input.Text("Bobby");   // held to five characters
    // The literal is split because a hex escape swallows every hex digit after it, so \xab
    // directly followed by B would be read as one escape.
    EXPECT_EQ(field.Value(),
              "Zo\xc3\xab"
              "Bo");
    // The trailing bar is the caret; it belongs to the label of a focused field and not to its
    // value.
    EXPECT_EQ(label.text,
              "Zo\xc3\xab"
              "Bo|");
    input.Key("backspace");
    input.Key("backspace");
    EXPECT_EQ(field.Value(), "Zo\xc3\xab");
    input.Key("backspace");  // a whole two-byte character
    EXPECT_EQ(field.Value(), "Zo");
    input.Key("return");
    EXPECT_EQ(submitted, "Zo");
    EXPECT_EQ(keys, std::vector<std::string>{"q"});

    // One tap does two things: it takes the focus from the field and still clicks the button it
    // lands on.
    input.Tap({300, 650});  // elsewhere: the focus goes
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(taps, std::vector<std::string>{"Other"});
    input.Text("x");
    EXPECT_EQ(field.Value(), "Zo");
    // An empty value without focus brings the placeholder back into the label.
    field.SetValue("");
    EXPECT_EQ(label.text, "Your name");
}

TEST(ScriptTextTest, TypedTextTravelsAsOneWordAndBack) {
    // Holds what could break a script line: spaces that separate words, a # that starts a comment,
    // a percent sign that is itself the escape character, and a character of two bytes.
    const std::string typed = "Zo\xc3\xab B #1 100%";
    const std::string word = engine::EncodeScriptText(typed);
    EXPECT_EQ(word.find_first_of(" #\t"), std::string::npos);
    EXPECT_EQ(engine::DecodeScriptText(word), typed);
    const auto parsed = engine::ParseScript("text " + word + "\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 1u);
    EXPECT_EQ(parsed.commands[0].kind, engine::ScriptCommand::Kind::Text);
    EXPECT_EQ(parsed.commands[0].text, typed);
    // An escape needs two hex digits: G is none, and the next line's text ends after one digit.
    // The last case has no text at all.
    EXPECT_FALSE(engine::ParseScript("text %G1\n").error.empty());
    EXPECT_FALSE(engine::ParseScript("text a%2\n").error.empty());
    EXPECT_FALSE(engine::ParseScript("text\n").error.empty());
}

}  // namespace
