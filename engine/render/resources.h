#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/math.h"
#include "engine/render/render_backend.h"

// SDL_ttf's own spelling of its font type, declared here to keep its header out.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace engine {

// Loads and caches what graphics draw with: sprites rasterised from SVG (or
// read from PNG) at the pixel size they are drawn, fonts at a pixel size,
// and rendered text runs. Paths are relative to the assets directory.
class Resources {
public:
    Resources(RenderBackend& backend, std::filesystem::path assetsDir, std::filesystem::path fontFile = {});
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    const std::filesystem::path& AssetsDir() const { return m_AssetsDir; }
    const std::filesystem::path& FontFile() const { return m_FontFile; }

    // A sprite for drawing at about width x height pixels; vector art is
    // rasterised at that size (rounded up to steps, so that a scaling tween
    // does not rasterise every frame). Null when the file is missing or bad
    // (logged once).
    std::shared_ptr<Texture> Sprite(const std::string& path, int width, int height);
    // The path of a named sprite for inline text tags: NAME.svg in the
    // game's inline-sprite folder (sprites/ unless set), else the engine's
    // engine/sprites/NAME.svg.
    std::string SpritePathForName(const std::string& name) const;
    void SetInlineSpriteFolder(std::string folder) { m_InlineSpriteFolder = std::move(folder); }

    TTF_Font* Font(int pixelSize);
    // One line of text in white (tinted when drawn); null for empty text.
    std::shared_ptr<Texture> TextRun(const std::string& utf8, int pixelSize);
    // Size of one line in pixels without rendering it.
    Vec2 MeasureText(const std::string& utf8, int pixelSize);
    int LineHeight(int pixelSize);

    // Frees everything cached (on a window resize, for example).
    void Clear();

private:
    std::string m_InlineSpriteFolder = "sprites";
    RenderBackend& m_Backend;
    std::filesystem::path m_AssetsDir;
    std::filesystem::path m_FontFile;
    std::map<std::tuple<std::string, int, int>, std::shared_ptr<Texture>> m_Sprites;
    std::map<std::string, bool> m_Missing;
    std::map<int, TTF_Font*> m_Fonts;
    std::map<std::pair<std::string, int>, std::shared_ptr<Texture>> m_Text;
};

// The font used when none is configured: a bundled font under
// assets/fonts if there is one, else one from the Debian font packages.
std::filesystem::path FindDefaultFont(const std::filesystem::path& assetsDir);

}  // namespace engine
