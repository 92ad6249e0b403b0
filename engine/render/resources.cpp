/*
 * Turns asset files and strings into textures and opens fonts, keeping the results in maps so that
 * a repeated request costs a lookup. Sprites and text take the same path: SDL makes a surface,
 * FromSurface copies it into a PixelImage, and the back end makes a texture from that. Failures
 * are remembered too: a bad sprite path goes into m_Missing, and a font that will not open empties
 * m_FontFile.
 */
#include "engine/render/resources.h"

#include <algorithm>
#include <array>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Enough for a screenful of sprites at a few sizes; a scaling tween rounds
// into a handful of steps.
constexpr std::size_t kMaxCachedSprites = 512;
constexpr std::size_t kMaxCachedText = 512;

// Steps grow with the size: 4 up to 64, 16 up to 256, then 32. So 61 gives 64, 65 gives 80 and 257
// gives 288; zero and negative sizes count as 1 and give 4.
int RoundUpToStep(int v) {
    v = std::max(1, v);
    const int step = v <= 64 ? 4 : (v <= 256 ? 16 : 32);
    return (v + step - 1) / step * step;
}

// Takes ownership of the surface and frees it whether or not the conversion works. Null in gives
// nullopt out, so a loader's result can be passed straight in.
std::optional<PixelImage> FromSurface(SDL_Surface* surface) {
    if (!surface) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return std::nullopt;
    PixelImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Row by row, because SDL may pad each surface row (pitch) beyond the w * 4 bytes that
    // PixelImage holds.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rgba->w * 4, image.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool EnsureTtf() {
    // The static runs the lambda once per process, so a failed start is logged once and not tried
    // again.
    static const bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        log::Error("SDL_ttf: {}", TTF_GetError());
        return false;
    }();
    return ok;
}

}  // namespace

std::filesystem::path FindDefaultFont(const std::filesystem::path& assetsDir) {
    std::error_code ec;
    const auto bundled = assetsDir / "fonts";
    if (std::filesystem::is_directory(bundled, ec))
        for (const auto& entry : std::filesystem::directory_iterator(bundled, ec))
            if (entry.path().extension() == ".ttf") return entry.path();
    static const std::array<const char*, 4> system = {
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
        "/usr/share/fonts/truetype/lato/Lato-Bold.ttf",
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const char* path : system)
        if (std::filesystem::exists(path, ec)) return path;
    return {};
}

Resources::Resources(RenderBackend& backend, std::filesystem::path assetsDir, std::filesystem::path fontFile)
    : m_Backend(backend), m_AssetsDir(std::move(assetsDir)), m_FontFile(std::move(fontFile)) {
    if (m_FontFile.empty()) m_FontFile = FindDefaultFont(m_AssetsDir);
    if (m_FontFile.empty()) log::Warn("no font found: install fonts-comfortaa or fonts-lato; text will not show");
}

Resources::~Resources() { Clear(); }

void Resources::Clear() {
    m_Sprites.clear();
    m_Text.clear();
    // The map holds raw pointers, so fonts are closed by hand and pointers handed out by Font()
    // become invalid here. Textures are shared and live on while a caller holds them. m_Missing is
    // kept: a path that failed before still gives null.
    for (auto& [size, font] : m_Fonts) TTF_CloseFont(font);
    m_Fonts.clear();
}

std::string Resources::SpritePathForName(const std::string& name) const {
    // The game's own sprites first, then the engine's built-in ones.
    std::error_code ec;
    std::string game = m_InlineSpriteFolder + "/" + name + ".svg";
    if (std::filesystem::exists(m_AssetsDir / game, ec)) return game;
    return "engine/sprites/" + name + ".svg";
}

std::shared_ptr<Texture> Resources::Sprite(const std::string& path, int width, int height) {
    if (path.empty() || m_Missing.count(path)) return nullptr;
    const bool vector = std::filesystem::path(path).extension() == ".svg";
    // Bitmaps have one size; only vector art is rasterised per size.
    const int w = vector ? RoundUpToStep(width) : 0;
    // Bitmaps get 0 x 0 in the key, so requests at different sizes share one entry. An SVG asked
    // for at 50 x 70 is stored as 52 x 80.
    const int h = vector ? RoundUpToStep(height) : 0;
    const auto key = std::make_tuple(path, w, h);
    if (auto it = m_Sprites.find(key); it != m_Sprites.end()) return it->second;

    const auto full = m_AssetsDir / path;
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    SDL_Surface* surface = nullptr;
    if (rw) surface = vector ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
    // Both loaders leave the stream open (IMG_Load_RW is told so by its 0), so it is closed here.
    if (rw) SDL_RWclose(rw);
    auto image = FromSurface(surface);
    std::shared_ptr<Texture> texture = image ? m_Backend.CreateTexture(*image) : nullptr;
    if (!texture) {
        log::Error("cannot load sprite {}: {}", full.string(), SDL_GetError());  // IMG_GetError is SDL_GetError
        m_Missing[path] = true;
        return nullptr;
    }
    // A full cache is dropped whole, with no record of use to keep. Textures already handed out
    // survive through their shared_ptr.
    if (m_Sprites.size() >= kMaxCachedSprites) m_Sprites.clear();
    m_Sprites[key] = texture;
    return texture;
}

TTF_Font* Resources::Font(int pixelSize) {
    // Clamped before the lookup, so sizes 2 and 4 share one font.
    pixelSize = std::clamp(pixelSize, 4, 512);
    if (auto it = m_Fonts.find(pixelSize); it != m_Fonts.end()) return it->second;
    if (m_FontFile.empty() || !EnsureTtf()) return nullptr;
    TTF_Font* font = TTF_OpenFont(m_FontFile.c_str(), pixelSize);
    if (!font) {
        log::Error("cannot open font {}: {}", m_FontFile.string(), TTF_GetError());
        // With the path gone, later calls for a new size return null above without logging again;
        // sizes already open keep working.
        m_FontFile.clear();
        return nullptr;
    }
    m_Fonts[pixelSize] = font;
    return font;
}

std::shared_ptr<Texture> Resources::TextRun(const std::string& utf8, int pixelSize) {
    if (utf8.empty()) return nullptr;
    const auto key = std::make_pair(utf8, pixelSize);
    if (auto it = m_Text.find(key); it != m_Text.end()) return it->second;
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    auto image = FromSurface(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
    std::shared_ptr<Texture> texture = image ? m_Backend.CreateTexture(*image) : nullptr;
    if (m_Text.size() >= kMaxCachedText) m_Text.clear();
    // A null texture is stored as well, so text that fails to render is not tried again until the
    // cache is emptied.
    m_Text[key] = texture;
    return texture;
}

Vec2 Resources::MeasureText(const std::string& utf8, int pixelSize) {
    TTF_Font* font = Font(pixelSize);
    // Empty text still has a height, so a blank line can take up space. Without a font the
    // requested size stands in for it.
    if (!font || utf8.empty()) return {0, static_cast<float>(font ? TTF_FontHeight(font) : pixelSize)};
    int w = 0, h = 0;
    TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

int Resources::LineHeight(int pixelSize) {
    TTF_Font* font = Font(pixelSize);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

}  // namespace engine
