#pragma once

#include <functional>
#include <string>

#include "engine/input/widgets.h"
#include "view/shell/base_popup.h"

namespace meta {

// Hands a web address to the system (the engine's URL opener in the game);
// answers whether it was handed on.
using UrlOpener = std::function<bool(const std::string& url)>;

// Asks for a store rating at a few early milestones (shown levels 30, 60
// and 90), at most once each, and never again once the player answered.
class PopupRating : public engine::ComponentOf<PopupRating, view::BasePopup> {
public:
    static constexpr int kLevelStep = 30;
    static constexpr int kLastLevel = 90;

    engine::Button* buttonRate = nullptr;
    engine::Button* buttonNoThank = nullptr;
    std::string storePageUrl;  // from rating_config.json
    UrlOpener urlOpener;       // set by the scene

    void OnEventRaise(const std::string& gameEvent, const game::core::EventParam& param) override;
    // Opens the prompt when shown level `levelName` asks for it.
    bool CheckShow(int levelName);
    void OnRateClick();
    void OnNoThankClick();

    static bool IsRatingLevel(int levelName);

private:
    static void Push(const char* name);
};

}  // namespace meta
