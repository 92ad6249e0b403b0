#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/core/config/game_enums.h"

namespace game::core::Tarn {
struct Game;
}

namespace view {

// One tube look. Sprites are paths under the assets folder. The shape data
// is in the glass sprite's local units: origin at its centre, y down.
struct TubeSkin {
    std::string name;
    std::string tube;        // the glass
    std::string tubeMask;    // the inside, where liquid shows
    std::string tubeGlow;    // the outline shown while selected; may be empty
    float variabilityY = 0;  // stream position correction
    float sizeY = 10;        // stream length correction
    engine::Vec2 size{136, 479};
    engine::Vec2 glowSize{184, 527};
    std::vector<engine::Vec2> innerShape;  // convex, clockwise on screen
    float liquidBottomY = 0;               // where the first layer rests
    engine::Vec2 lipPoint{};               // the right lip; the left is mirrored
    engine::Vec2 sealPoint{};              // where a seal sits
    engine::Vec2 sealSize{140, 96};
    engine::Vec2 pedestalPoint{};  // the pedestal's centre, when the skin shows one
    engine::Vec2 pedestalSize{172, 64};
    float pedestalHeight = 0;  // how far the pedestal reaches below the tube
};

struct ThemeParam {
    std::string name;
    game::core::ThemeType themeType = game::core::ThemeType::None;
    std::string backgroundSimple;
    std::string backgroundTile;
    std::string backgroundTop;
    engine::Color backgroundColor{1, 1, 1, 1};
    engine::Color blurColor{1, 1, 1, 0};
    engine::Color textMainColor{1, 1, 1, 1};
    engine::Color cameraColor{0.1f, 0.1f, 0.1f, 1};
    std::vector<engine::Color> colors;
};

struct ThemeData {
    std::vector<ThemeParam> listTheme;

    // Null for a theme that has no parameter set.
    const ThemeParam* GetThemeParamByType(game::core::ThemeType type) const;
    // The player's current theme, falling back to the first listed one.
    const ThemeParam* GetCurrentThemeParam() const;

private:
    mutable std::map<game::core::ThemeType, std::size_t> m_ByType;
    mutable bool m_Indexed = false;
};

// The play field's art: skins, seals, pedestals, balls, themes, effects.
struct GameResources {
    std::vector<std::vector<std::string>> listBallSprite;  // one sprite set per ball skin
    std::vector<TubeSkin> listTube;
    std::vector<TubeSkin> listTubeShop;
    std::vector<TubeSkin> newDefaultTube;
    std::vector<TubeSkin> newDefaultTubeV2;
    std::vector<TubeSkin> listTubeV3;
    std::vector<std::string> listTubeComplete;  // seal per skin index
    std::vector<std::string> listPedestal;      // pedestal per skin index
    std::string ballWhiteSprite;
    ThemeData themeData;
    std::string vornDefaultBG;
    std::string tutHandSprite;
    std::vector<std::string> listConfettiSprite;
    std::vector<std::string> listBubbleSprite;
    std::string dropletSprite;
    std::string splashSprite;
    std::string waterStreamSprite;
    std::string waterStreamFadeSprite;
    std::string sparkleSprite;

    // The skin the run's switches and the index choose (see the .cpp).
    TubeSkin GetTubeSkin(int index) const;
    TubeSkin GetTubeSkin(int index, const game::core::Tarn::Game& game) const;
    TubeSkin GetTubeSkinShop(int index) const;
    // The ball sprite set of the player's current ball skin.
    const std::vector<std::string>& ListBallSprite() const;
};

// Reads game_resources.json and the theme file it names; throws
// puzzle::io::ConfigError naming the file and the field.
GameResources LoadGameResources(const std::string& configDir, const std::string& fileName);
GameResources ParseGameResources(const std::string& text, const std::string& source, const std::string& configDir);

}  // namespace view
