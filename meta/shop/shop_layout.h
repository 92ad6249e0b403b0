#pragma once

#include <string>

#include "engine/scene/node.h"
#include "meta/end_level/end_screen_layout.h"

// Layout pieces the shop screens share, on top of the end screens' helpers.
namespace meta::shop_layout {

using namespace end_screen_layout;

inline const engine::Color kInk = engine::Color::Rgb(0x3B4670);
inline const engine::Color kDim = engine::Color::Rgb(0x070b1a, 0.75f);

// A full-screen popup root with a dim that catches stray taps, the panel
// that scales in, and its ribbon title.
template <class Popup>
Popup& PopupRoot(engine::Node& parent, const std::string& name, engine::Vec2 panelSize, const std::string& title,
                 engine::Text** titleText = nullptr) {
    engine::Node& root = Layer(parent, name);
    auto& popup = root.AddComponent<Popup>();
    Layer(root, "Dim").AddComponent<engine::Image>(kDim).raycastTarget = true;
    engine::Node& panel = Place(root, "Panel", {0, 0}, panelSize);
    panel.AddComponent<engine::Image>(kWhite, "art/ui/panel.svg");
    popup.panel = &panel;
    engine::Node& ribbon = Place(panel, "Ribbon", {0, -panelSize.y / 2}, {760, 152});
    ribbon.AddComponent<engine::Image>(kWhite, "art/ui/ribbon.svg");
    engine::Text& text = Label(ribbon, "Title", title, 64, {0, -8}, {680, 120});
    if (titleText) *titleText = &text;
    return popup;
}

// A wide button with a caption (and its text returned through `caption`).
inline engine::Button& CaptionButton(engine::Node& parent, const std::string& name, const char* sprite, engine::Vec2 at,
                                     engine::Vec2 size, const std::string& text, engine::Text** caption = nullptr,
                                     float fontSize = 52) {
    engine::Button& button = SpriteButton(parent, name, sprite, at, size);
    engine::Text& label = Label(button.GetNode(), "Caption", text, fontSize, {0, -6}, {size.x - 30, size.y - 20});
    if (caption) *caption = &label;
    return button;
}

}  // namespace meta::shop_layout
