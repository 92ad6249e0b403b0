/*
 * Applies a theme's sprites and colours to the background images. SetTheme looks the theme up and
 * hands each picture to Dress, which also decides whether its node shows. A special case for one
 * theme then overrides that result, and the full picture's size is set last.
 */
#include "view/playfield/background_canvas_ui.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/registry/pool.h"
#include "view/skins/game_resources.h"

namespace view {

namespace {

bool IsWhite(const engine::Color& c) { return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1; }

// Shown when it has a sprite or a colour other than white.
void Dress(engine::Image* image, const std::string& sprite, engine::Color color = {1, 1, 1, 1}) {
    // Images are optional, so an unset one is skipped.
    if (!image) return;
    image->sprite = sprite;
    image->color = color;
    image->GetNode().SetActive(!sprite.empty() || !IsWhite(color));
}

}  // namespace

void BackgroundCanvasUI::SetTheme(game::core::ThemeType themeType) {
    const auto& resources = game::core::Pool::Get<GameResources>();
    const ThemeParam* theme = resources.themeData.GetThemeParamByType(themeType);
    if (!theme) {
        engine::log::Warn("no theme {} to show", static_cast<int>(themeType));
        return;
    }
    Dress(backgroundTile, theme->backgroundTile);
    Dress(backgroundSimple, theme->backgroundSimple, theme->backgroundColor);
    Dress(backgroundTop, theme->backgroundTop);
    if (blurImage) blurImage->color = theme->blurColor;
    engine::Vec2 size = kBackgroundSize;
    const auto& game = game::core::Pool::Get<game::core::Tarn::Game>();
    // Has to follow the normal dressing, which it overwrites: the empty sprites, with the default
    // white, hide the tile and top pictures, and zero alpha makes the blur veil fully transparent.
    if (themeType == game::core::ThemeType::NightV1 && game.isVornDefaultBG) {
        Dress(backgroundTile, "");
        Dress(backgroundTop, "");
        Dress(backgroundSimple, resources.vornDefaultBG);
        if (blurImage) blurImage->color = {1, 1, 1, 0};
        size = kVerticalBackgroundSize;
    }
    if (backgroundSimple) backgroundSimple->GetNode().transform.sizeDelta = size;
}

}  // namespace view
