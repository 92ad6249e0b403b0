#pragma once

#include <string>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/node.h"

// Small layout helpers shared by the end-of-level screen builders: nodes on
// the 1080 x 1920 reference canvas, placed by anchor and offset (y down).
namespace meta::end_screen_layout {

inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};

inline engine::Node& Place(engine::Node& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                           engine::Vec2 anchor = kCentre) {
    engine::Node& node = parent.AddChild(name);
    node.transform.anchorMin = node.transform.anchorMax = anchor;
    node.transform.anchoredPosition = at;
    node.transform.sizeDelta = size;
    return node;
}

inline engine::Node& Layer(engine::Node& parent, const std::string& name) {
    engine::Node& node = parent.AddChild(name);
    node.transform.Stretch();
    return node;
}

inline engine::Image& Picture(engine::Node& parent, const std::string& name, const char* sprite, engine::Vec2 at,
                              engine::Vec2 size, engine::Color tint = kWhite) {
    auto& image = Place(parent, name, at, size).AddComponent<engine::Image>(tint, sprite);
    image.preserveAspect = true;
    return image;
}

inline engine::Text& Label(engine::Node& parent, const std::string& name, const std::string& text, float size,
                           engine::Vec2 at, engine::Vec2 box, engine::Color color = kWhite) {
    return Place(parent, name, at, box).AddComponent<engine::Text>(text, size, color);
}

// A tappable sprite: its image catches the tap, the button runs the listeners.
inline engine::Button& SpriteButton(engine::Node& parent, const std::string& name, const char* sprite, engine::Vec2 at,
                                    engine::Vec2 size) {
    engine::Node& node = Place(parent, name, at, size);
    node.AddComponent<engine::Image>(kWhite, sprite).raycastTarget = true;
    return node.AddComponent<engine::Button>();
}

// A round button with an icon on it.
inline engine::Button& RoundButton(engine::Node& parent, const std::string& name, const char* sprite, const char* icon,
                                   engine::Vec2 at, float size = 150) {
    engine::Button& button = SpriteButton(parent, name, sprite, at, {size, size});
    Picture(button.GetNode(), "Icon", icon, {0, -4}, {size * 0.6f, size * 0.6f});
    return button;
}

}  // namespace meta::end_screen_layout

namespace meta::end_screen_layout {

// A popup's root under `parent`: full screen, a dim that catches stray taps,
// the panel that scales in (the popup's `panel`) and its ribbon title.
template <class Popup>
Popup& PopupFrame(engine::Node& parent, const std::string& name, engine::Vec2 panelSize, const std::string& title,
                  const char* panelSprite, const char* ribbonSprite, engine::Text** titleText = nullptr,
                  const std::string& titleName = "Title") {
    engine::Node& root = Layer(parent, name);
    auto& popup = root.AddComponent<Popup>();
    Layer(root, "Dim").AddComponent<engine::Image>(engine::Color{0.03f, 0.04f, 0.1f, 0.75f}).raycastTarget = true;
    engine::Node& panel = Place(root, "Panel", {0, 0}, panelSize);
    panel.AddComponent<engine::Image>(kWhite, panelSprite);
    popup.panel = &panel;
    engine::Node& ribbon = Place(panel, "Ribbon", {0, -panelSize.y / 2}, {760, 152});
    ribbon.AddComponent<engine::Image>(kWhite, ribbonSprite);
    engine::Text& text = Label(ribbon, titleName, title, 64, {0, -8}, {680, 120});
    if (titleText) *titleText = &text;
    return popup;
}

}  // namespace meta::end_screen_layout
