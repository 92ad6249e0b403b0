#pragma once

// Reading the art and its manifests for the art tests: JSON files under
// assets/config, SVG sprites rasterised the way the game does (SDL_image),
// and a few measurements over the resulting pixels.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "color_vision.h"

namespace art {

inline std::filesystem::path AssetsDir() { return FIZZWELL_ASSETS_DIR; }

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline nlohmann::json LoadConfig(const std::string& name) {
    return nlohmann::json::parse(ReadText(AssetsDir() / "config" / name));
}

// Straight-alpha RGBA pixels, row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    Rgb8 At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    double Alpha(int x, int y) const { return At(x, y).a / 255.0; }
};

// A sprite at its natural size, as IMG_Load gives it; empty when SDL_image
// cannot read the file. Cached: several tests look at the same sprites.
inline std::optional<Picture> Rasterise(const std::string& relativePath) {
    static std::map<std::string, std::optional<Picture>> cache;
    if (auto it = cache.find(relativePath); it != cache.end()) return it->second;
    std::optional<Picture> result;
    const std::string full = (AssetsDir() / relativePath).string();
    if (SDL_Surface* loaded = IMG_Load(full.c_str())) {
        if (SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
            Picture p;
            p.width = s->w;
            p.height = s->h;
            p.rgba.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4);
            SDL_LockSurface(s);
            for (int y = 0; y < s->h; ++y) {
                const auto* row = static_cast<const std::uint8_t*>(s->pixels) +
                                  static_cast<std::ptrdiff_t>(y) * s->pitch;
                std::copy(row, row + static_cast<std::ptrdiff_t>(s->w) * 4,
                          p.rgba.begin() + static_cast<std::ptrdiff_t>(y) * s->w * 4);
            }
            SDL_UnlockSurface(s);
            SDL_FreeSurface(s);
            result = std::move(p);
        }
        SDL_FreeSurface(loaded);
    }
    cache.emplace(relativePath, result);
    return result;
}

// The mean colour of a picture over a rectangle (sRGB averaged in linear
// light, which is what the eye integrates over a busy area).
inline Rgb8 MeanColour(const Picture& p, int x0, int y0, int x1, int y1) {
    double sum[3] = {0, 0, 0};
    long count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Linear lin = ToLinear(p.At(x, y));
            for (int k = 0; k < 3; ++k) sum[k] += lin[k];
            ++count;
        }
    auto toSrgb = [](double c) {
        const double s = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
        return static_cast<std::uint8_t>(std::lround(std::clamp(s, 0.0, 1.0) * 255));
    };
    return {toSrgb(sum[0] / static_cast<double>(count)), toSrgb(sum[1] / static_cast<double>(count)),
            toSrgb(sum[2] / static_cast<double>(count)), 255};
}

// Backgrounds are 1440 x 1920; a phone shows the middle 1080 columns and the
// tubes fill rows 420 to 1500 of it. That area decides what the liquids are
// seen against.
struct Area {
    int x0, y0, x1, y1;
};
inline constexpr Area kPlayArea{180, 420, 1260, 1500};

// Every string in a JSON document that names an SVG file, with where it was
// found ("listTube[2].tubeGlow").
inline void CollectSprites(const nlohmann::json& j, const std::string& where,
                           std::vector<std::pair<std::string, std::string>>& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.size() > 4 && s.ends_with(".svg")) out.emplace_back(where, s);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) CollectSprites(j[i], where + "[" + std::to_string(i) + "]", out);
    } else if (j.is_object()) {
        for (const auto& [key, value] : j.items()) CollectSprites(value, where.empty() ? key : where + "." + key, out);
    }
}

}  // namespace art
