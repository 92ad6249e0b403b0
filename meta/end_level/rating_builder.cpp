/*
 * Assembles the rating prompt as a tree of nodes and returns it inactive. The store address and
 * the opener are stored in the popup, and the listeners pass taps on to its click methods. They
 * hold a reference to the popup, so it has to live as long as its buttons.
 */
#include "meta/end_level/rating_builder.h"

#include "engine/scene/node.h"
#include "meta/end_level/end_screen_layout.h"
#include "meta/end_level/popup_rating.h"

namespace meta {

PopupRating& BuildPopupRating(engine::Node& parent, const RatingSettings& settings, UrlOpener opener) {
    using namespace end_screen_layout;
    using engine::Color;
    engine::Node& root = Layer(parent, "PopupRating");
    auto& popup = root.AddComponent<PopupRating>();
    popup.storePageUrl = settings.storePageUrl;
    popup.urlOpener = std::move(opener);
    // As a raycast target the dim takes the taps that miss the panel, so they do not reach the
    // screen below.
    Layer(root, "Dim").AddComponent<engine::Image>(Color::Rgb(0x070b1a, 0.75f)).raycastTarget = true;

    engine::Node& panel = Place(root, "Panel", {0, 0}, {860, 900});
    panel.AddComponent<engine::Image>(kWhite, "art/ui/panel.svg");
    popup.panel = &panel;
    engine::Node& ribbon = Place(panel, "Ribbon", {0, -430}, {760, 152});
    ribbon.AddComponent<engine::Image>(kWhite, "art/ui/ribbon.svg");
    Label(ribbon, "Title", "Enjoying Fizzwell?", 60, {0, -8}, {680, 120});

    engine::Node& stars = Place(panel, "Stars", {0, -210}, {720, 160});
    for (int i = 0; i < 5; ++i) {
        // Centres the row on the third star: i - 2 runs from -2 to 2, which gives x = -276, -138,
        // 0, 138 and 276.
        const float x = static_cast<float>(i - 2) * 138;
        // Bends the row into an arch. Y grows downwards, so the middle star at -20 is highest, its
        // neighbours are at -8 and the outer two at 0.
        const float lift = i == 2 ? -20.0f : (i == 1 || i == 3 ? -8.0f : 0.0f);
        Picture(stars, "Star" + std::to_string(i), "art/icons/star.svg", {x, lift}, {128, 128}, Color::Rgb(0xFFC83D));
    }
    engine::Text& ask = Label(panel, "Text", "Tap a star to rate us.\nThank you for playing!", 48, {0, -10}, {740, 170},
                              Color::Rgb(0x3B4670));
    ask.wrap = true;

    popup.buttonRate = &SpriteButton(panel, "ButtonRate", "art/ui/button_green.svg", {0, 200}, {540, 150});
    Label(popup.buttonRate->GetNode(), "Text", "Love it!", 62, {0, -6}, {500, 120});
    popup.buttonRate->AddListener([&popup] { popup.OnRateClick(); });
    popup.buttonNoThank = &SpriteButton(panel, "ButtonNoThank", "art/ui/button_grey.svg", {0, 350}, {420, 120});
    Label(popup.buttonNoThank->GetNode(), "Text", "No, thanks", 50, {0, -5}, {380, 100});
    popup.buttonNoThank->AddListener([&popup] { popup.OnNoThankClick(); });
    // Taps on the stars count as a yes as well.
    engine::Button& starTap = stars.AddComponent<engine::Button>();
    // Fully transparent, so it draws nothing, but it gives the button a surface to hit, gaps
    // between the stars included.
    stars.AddComponent<engine::Image>(Color{0, 0, 0, 0}).raycastTarget = true;
    starTap.AddListener([&popup] { popup.OnRateClick(); });
    root.SetActive(false);
    return popup;
}

}  // namespace meta
