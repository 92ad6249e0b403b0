#pragma once

#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "game/core/config/game_enums.h"

namespace view {

// The screen's background: a full picture, an optional tile pattern and top
// picture, and a blur veil tinted per theme.
class BackgroundCanvasUI : public engine::ComponentOf<BackgroundCanvasUI> {
public:
    engine::Image* backgroundSimple = nullptr;
    engine::Image* backgroundTile = nullptr;
    engine::Image* blurImage = nullptr;
    engine::Image* backgroundTop = nullptr;

    static constexpr engine::Vec2 kBackgroundSize{1440, 1920};
    static constexpr engine::Vec2 kVerticalBackgroundSize{1080, 1920};

    // Dresses the images with the theme's parameter set; a theme without
    // one leaves them as they are.
    void SetTheme(game::core::ThemeType themeType);
};

}  // namespace view
