/*
 * Loads the skin configuration into a GameResources and picks tube skins, ball sprites and themes
 * from it. Reading is strict: lists that must exist are refused when empty, and the lookups
 * further down rely on that, because they clamp an index into a list instead of checking for an
 * empty one. The main document names a second file with the themes, which is read in the same
 * pass. The lookups take the player's choices and the Game switches from the Pool at call time, so
 * a changed setting shows on the next call.
 */
#include "view/skins/game_resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/util/color_text.h"
#include "game/core/config/game.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "puzzle/io/config_error.h"
#include "puzzle/io/json_fields.h"

namespace view {

using nlohmann::json;
using puzzle::io::JsonFields;

namespace {

// The list must not be empty: last would be -1, and std::clamp is undefined when its upper bound
// is below the lower. With five entries, index 9 gives entry 4 and index -2 gives entry 0. The
// result refers into the list and lives only as long as it does.
template <typename T>
const T& Clamped(const std::vector<T>& list, int index) {
    const int last = static_cast<int>(list.size()) - 1;
    return list[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// Skin geometry is in reference canvas units (1080 x 1920): anything past
// this is a slip, refused on load rather than drawn off the screen.
constexpr float kMaxCanvasUnits = 10000;

engine::Vec2 ReadPoint(const JsonFields& f, const json& value, const std::string& path) {
    if (!value.is_array() || value.size() != 2) f.Fail(path, "must be a pair [x, y]");
    return {f.FloatValue(value[0], JsonFields::Index(path, 0), -kMaxCanvasUnits, kMaxCanvasUnits),
            f.FloatValue(value[1], JsonFields::Index(path, 1), -kMaxCanvasUnits, kMaxCanvasUnits)};
}

// The range is symmetric, so negative values pass too.
void ReadLength(const JsonFields& f, const json& v, const char* field, const std::string& path, float& value) {
    f.Read(v, field, path, value, -kMaxCanvasUnits, kMaxCanvasUnits);
}

engine::Vec2 PointOr(const JsonFields& f, const json& parent, const char* field, const std::string& path,
                     engine::Vec2 fallback) {
    return f.Present(parent, field, path) ? ReadPoint(f, parent.at(field), JsonFields::Join(path, field)) : fallback;
}

// Walks each corner with its two followers, wrapping at the end, and wants no left turn. For
// (0,0), (10,0), (10,10) the cross product is 10 * 10 - 0 * 0 = 100, which passes; the same
// corners in reverse order give -100 and fail.
bool IsConvexClockwise(const std::vector<engine::Vec2>& shape) {
    if (shape.size() < 3) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const engine::Vec2 a = shape[i], b = shape[(i + 1) % shape.size()], c = shape[(i + 2) % shape.size()];
        // y down: clockwise on screen turns right, a positive cross product.
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // The small tolerance lets corners on a straight line, whose product is about zero,
        // survive float rounding.
        if (cross < -1e-3f) return false;
    }
    return true;
}

// The order of the reads matters: the fallbacks for the lip, seal and pedestal points are computed
// from s.size, so the size has to be read before them.
TubeSkin ReadSkin(const JsonFields& f, const json& v, const std::string& path) {
    TubeSkin s;
    f.Read(v, "name", path, s.name);
    s.tube = f.String(v, "tube", path);
    s.tubeMask = f.String(v, "tubeMask", path);
    f.Read(v, "tubeGlow", path, s.tubeGlow);
    ReadLength(f, v, "variabilityY", path, s.variabilityY);
    ReadLength(f, v, "sizeY", path, s.sizeY);
    s.size = PointOr(f, v, "size", path, s.size);
    s.glowSize = PointOr(f, v, "glowSize", path, s.glowSize);
    const json& shape = f.Array(v, "innerShape", path);
    for (std::size_t i = 0; i < shape.size(); ++i)
        s.innerShape.push_back(ReadPoint(f, shape[i], JsonFields::Index(JsonFields::Join(path, "innerShape"), i)));
    if (!IsConvexClockwise(s.innerShape)) f.Fail(JsonFields::Join(path, "innerShape"), "must be convex and clockwise");
    s.liquidBottomY = f.Float(v, "liquidBottomY", path, -kMaxCanvasUnits, kMaxCanvasUnits);
    // Points are measured from the tube's centre with y down. For a size of 120 x 400 the lip
    // falls back to (60, -200), the top right corner, the seal to (0, -200), the middle of the top
    // edge, and the pedestal to (0, 200), the middle of the bottom edge.
    s.lipPoint = PointOr(f, v, "lipPoint", path, {s.size.x / 2, -s.size.y / 2});
    s.sealPoint = PointOr(f, v, "sealPoint", path, {0, -s.size.y / 2});
    s.sealSize = PointOr(f, v, "sealSize", path, s.sealSize);
    // Optional: some tubes stand on no pedestal.
    const auto pedestal = [&](const char* field, engine::Vec2 fallback) {
        return f.Has(v, field) ? ReadPoint(f, v.at(field), JsonFields::Join(path, field)) : fallback;
    };
    s.pedestalPoint = pedestal("pedestalPoint", {0, s.size.y / 2});
    s.pedestalSize = pedestal("pedestalSize", s.pedestalSize);
    s.pedestalHeight = f.FloatOr(v, "pedestalHeight", path, s.pedestalHeight, -kMaxCanvasUnits, kMaxCanvasUnits);
    return s;
}

// `optional`: a missing list is empty, and the tubes fall back to listTube.
std::vector<TubeSkin> ReadSkins(const JsonFields& f, const json& root, const char* field, bool optional = false) {
    if (optional && !f.Present(root, field, "")) return {};
    const json& list = f.Array(root, field, "");
    // Applies to optional lists as well: such a list may be left out, but not written empty.
    if (list.empty()) f.Fail(field, "must list at least one skin");
    std::vector<TubeSkin> skins;
    for (std::size_t i = 0; i < list.size(); ++i) skins.push_back(ReadSkin(f, list[i], JsonFields::Index(field, i)));
    return skins;
}

// A missing field gives an empty list. Entries are checked for type only; whether a sprite exists
// at the path is not looked at here.
std::vector<std::string> ReadPaths(const JsonFields& f, const json& parent, const char* field,
                                   const std::string& path) {
    std::vector<std::string> paths;
    if (!f.Present(parent, field, path)) return paths;
    const json& list = f.Array(parent, field, path);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) f.Fail(JsonFields::Index(JsonFields::Join(path, field), i), "must be a sprite path");
        paths.push_back(list[i].get<std::string>());
    }
    return paths;
}

// The fallback covers a missing field only. A colour that is present but malformed fails the load,
// so a typing slip is not hidden behind the default.
engine::Color ColorOr(const JsonFields& f, const json& v, const char* field, const std::string& path,
                      engine::Color fallback) {
    if (!f.Present(v, field, path)) return fallback;
    const std::string text = f.String(v, field, path);
    const auto color = engine::ParseColorHex(text);
    if (!color) f.Fail(JsonFields::Join(path, field), "must be a colour \"#RRGGBBAA\", got \"" + text + "\"");
    return *color;
}

ThemeData ParseThemes(const std::string& file) {
    const JsonFields f(file);
    const json root = puzzle::io::ReadJsonFile(file);
    const json& list = f.Array(root, "listTheme", "");
    ThemeData data;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = JsonFields::Index("listTheme", i);
        // A new object for each entry, so fields left out keep ThemeParam's own defaults and not
        // the previous theme's values.
        ThemeParam p;
        p.name = f.String(list[i], "name", at);
        const int type = f.Int(list[i], "themeType", at);
        // Tested as an int before the cast, so no unknown value gets into the enum.
        if (!game::core::IsKnownThemeType(type)) f.Fail(JsonFields::Join(at, "themeType"), "is not a theme");
        p.themeType = static_cast<game::core::ThemeType>(type);
        f.Read(list[i], "backgroundSimple", at, p.backgroundSimple);
        f.Read(list[i], "backgroundTile", at, p.backgroundTile);
        f.Read(list[i], "backgroundTop", at, p.backgroundTop);
        p.backgroundColor = ColorOr(f, list[i], "backgroundColor", at, p.backgroundColor);
        p.blurColor = ColorOr(f, list[i], "blurColor", at, p.blurColor);
        p.textMainColor = ColorOr(f, list[i], "textMainColor", at, p.textMainColor);
        p.cameraColor = ColorOr(f, list[i], "cameraColor", at, p.cameraColor);
        if (f.Present(list[i], "colors", at)) {
            const json& colors = f.Array(list[i], "colors", at);
            for (std::size_t c = 0; c < colors.size(); ++c) {
                const auto color = colors[c].is_string() ? engine::ParseColorHex(colors[c].get<std::string>())
                                                         : std::nullopt;
                if (!color) f.Fail(JsonFields::Index(JsonFields::Join(at, "colors"), c), "must be a colour");
                p.colors.push_back(*color);
            }
        }
        data.listTheme.push_back(std::move(p));
    }
    // GetCurrentThemeParam falls back to the first theme, so there has to be one.
    if (data.listTheme.empty()) f.Fail("listTheme", "must list at least one theme");
    return data;
}

}  // namespace

// Builds the type index on the first call, so listTheme must be complete by then: themes added or
// reordered later are missed or mixed up. Although const, that first call writes to members and
// must not run on two threads at once. The index holds positions rather than pointers, so it stays
// right when the object is copied. Of two themes with the same type, the earlier one wins.
const ThemeParam* ThemeData::GetThemeParamByType(game::core::ThemeType type) const {
    if (!m_Indexed) {
        for (std::size_t i = 0; i < listTheme.size(); ++i) m_ByType.emplace(listTheme[i].themeType, i);
        m_Indexed = true;
    }
    const auto it = m_ByType.find(type);
    return it == m_ByType.end() ? nullptr : &listTheme[it->second];
}

const ThemeParam* ThemeData::GetCurrentThemeParam() const {
    const ThemeParam* current = GetThemeParamByType(game::core::Pool::Get<game::core::PlayerSecret>().currentThemeType);
    // A saved type that the file does not list gets the first theme; null comes back only when
    // there are no themes at all.
    if (current || listTheme.empty()) return current;
    return &listTheme.front();
}

TubeSkin GameResources::GetTubeSkin(int index) const {
    return GetTubeSkin(index, game::core::Pool::Get<game::core::Tarn::Game>());
}

// Picks a list by tubeSkinVer, where any value other than 1, 2 or 3 means listTube, and then an
// entry. isNewDefaultTubeV2 is tested first, so when it is set, isNewDefaultTube and newTubeIndex
// have no effect.
TubeSkin GameResources::GetTubeSkin(int index, const game::core::Tarn::Game& game) const {
    const std::vector<TubeSkin>* chosen = game.tubeSkinVer == 3   ? &listTubeV3
                                          : game.tubeSkinVer == 2 ? &newDefaultTubeV2
                                          : game.tubeSkinVer == 1 ? &newDefaultTube
                                                                  : &listTube;
    const std::vector<TubeSkin>& list = chosen->empty() ? listTube : *chosen;
    if (game.isNewDefaultTubeV2) {
        // The list's second entry comes first: indices 0 and 1 trade places.
        const int last = static_cast<int>(list.size()) - 1;
        const int at = std::clamp(index, 0, last);
        // Index 0 gives entry 1, index 1 gives entry 0, and 2 stays 2. The index is clamped before
        // the swap, so -3 also ends at entry 1. A list with one entry has nothing to swap and
        // gives that entry.
        return list[static_cast<std::size_t>(last >= 1 && at <= 1 ? 1 - at : at)];
    }
    // Only the default tube is redirected. With newTubeIndex 4, index 0 shows entry 4, while index
    // 4 still shows it too.
    if (index == 0 && game.isNewDefaultTube) return Clamped(list, game.newTubeIndex);
    return Clamped(list, index);
}

TubeSkin GameResources::GetTubeSkinShop(int index) const { return Clamped(listTubeShop, index); }

const std::vector<std::string>& GameResources::ListBallSprite() const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::vector<std::string> none;
    if (listBallSprite.empty()) return none;
    return Clamped(listBallSprite, game::core::Pool::Get<game::core::PlayerSecret>().currentBallType);
}

namespace {

// Shared by the text and the file entry points. Any failed check ends the load, so a caller never
// receives half-filled resources.
GameResources ReadGameResources(const json& document, const std::string& source, const std::string& configDir) {
    const JsonFields f(source);
    const json& root = f.Object(document, "");
    GameResources r;
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of the function.
    const json& balls = f.Present(root, "listBallSprite", "") ? f.Array(root, "listBallSprite", "") : json::array();
    for (std::size_t i = 0; i < balls.size(); ++i) {
        if (!balls[i].is_array()) f.Fail(JsonFields::Index("listBallSprite", i), "must be a list of sprite paths");
        std::vector<std::string> set;
        for (const json& sprite : balls[i]) {
            if (!sprite.is_string()) f.Fail(JsonFields::Index("listBallSprite", i), "must be a list of sprite paths");
            set.push_back(sprite.get<std::string>());
        }
        r.listBallSprite.push_back(std::move(set));
    }
    r.listTube = ReadSkins(f, root, "listTube");
    r.listTubeShop = ReadSkins(f, root, "listTubeShop");
    r.newDefaultTube = ReadSkins(f, root, "newDefaultTube", true);
    r.newDefaultTubeV2 = ReadSkins(f, root, "newDefaultTubeV2", true);
    r.listTubeV3 = ReadSkins(f, root, "listTubeV3", true);
    r.listTubeComplete = ReadPaths(f, root, "listTubeComplete", "");
    r.listPedestal = ReadPaths(f, root, "listPedestal", "");
    f.Read(root, "ballWhiteSprite", "", r.ballWhiteSprite);
    f.Read(root, "vornDefaultBG", "", r.vornDefaultBG);
    f.Read(root, "tutHandSprite", "", r.tutHandSprite);
    r.listConfettiSprite = ReadPaths(f, root, "listConfettiSprite", "");
    r.listBubbleSprite = ReadPaths(f, root, "listBubbleSprite", "");
    f.Read(root, "dropletSprite", "", r.dropletSprite);
    f.Read(root, "splashSprite", "", r.splashSprite);
    f.Read(root, "waterStreamSprite", "", r.waterStreamSprite);
    f.Read(root, "waterStreamFadeSprite", "", r.waterStreamFadeSprite);
    f.Read(root, "sparkleSprite", "", r.sparkleSprite);
    // This name stands unless the document gives another.
    std::string themes = "theme_data.json";
    f.Read(root, "themeData", "", themes);
    const std::filesystem::path name(themes);
    // A name equals its own filename() only when it has no folder part: "skins/a.json" has the
    // filename "a.json" and is refused.
    if (themes.empty() || name.is_absolute() || name.filename() != name)
        f.Fail("themeData", "must be a plain file name in the configuration folder");
    r.themeData = ParseThemes((std::filesystem::path(configDir) / name).string());
    return r;
}

}  // namespace

// `source` only labels error messages, but configDir must be a real folder even here, since the
// themes are still read from disk.
GameResources ParseGameResources(const std::string& text, const std::string& source, const std::string& configDir) {
    return ReadGameResources(puzzle::io::ParseJsonText(text, source), source, configDir);
}

GameResources LoadGameResources(const std::string& configDir, const std::string& fileName) {
    const std::string file = (std::filesystem::path(configDir) / fileName).string();
    return ReadGameResources(puzzle::io::ReadJsonFile(file), file, configDir);
}

}  // namespace view
