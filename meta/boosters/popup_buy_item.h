#pragma once

#include <functional>
#include <string>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "game/core/config/game_enums.h"
#include "view/shell/base_popup.h"

namespace meta {

// Sells one pack of a booster or skill for coins; short of coins it opens
// the compact shop. Closing it goes back to the booster popup (pre-level
// boosters) or to the level (skills).
class PopupBuyItem : public engine::ComponentOf<PopupBuyItem, view::BasePopup> {
public:
    engine::Image* iconItem = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtbtnBuy = nullptr;
    engine::Text* txtNumberItem = nullptr;
    engine::Button* btnBuy = nullptr;
    game::core::TypeBooster typeBooster = game::core::TypeBooster::None;
    int priceItem = 0;

    struct Hooks {
        std::function<void(std::function<void()> onClosed)> openCompactShop;
        // The booster popup again, after a pre-level purchase popup closed.
        std::function<void()> showBoosterPopup;
        // The level again after a skill's purchase popup closed: the skill
        // buttons are refreshed and play resumes.
        std::function<void()> resumeLevel;
        std::function<void()> showBanner;
        std::function<void(const char* sound)> playSound;
        std::function<void(const char*)> pushAnalytics;

        template <class Visit>
        void ForEach(Visit&& visit) const {
            visit("openCompactShop", openCompactShop);
            visit("showBoosterPopup", showBoosterPopup);
            visit("resumeLevel", resumeLevel);
            visit("showBanner", showBanner);
            visit("playSound", playSound);
            visit("pushAnalytics", pushAnalytics);
        }
    } hooks;

    // Wires the buy button; once, when built.
    void Wire();
    void Init(const std::string& sprite, game::core::TypeBooster type);
    void BuyBooster();
    void Hide() override;
};

}  // namespace meta
