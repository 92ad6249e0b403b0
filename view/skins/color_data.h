#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace view {

// The liquid palettes, indexed by colour id: the day one and the night one.
struct ColorData {
    std::vector<engine::Color> colors;
    std::vector<engine::Color> colorsNightV1;

    // The colour at id modulo the palette's length (so any id has a colour);
    // transparent only for an empty palette.
    engine::Color GetColor(int id, bool useColorNightV1) const;
};

// {"colors": ["#RRGGBBAA", ...], "colorsNightV1": [...]}; both palettes must
// hold at least one colour. Throws puzzle::io::ConfigError naming the file
// and the entry.
ColorData ParseColorData(const std::string& text, const std::string& source);
ColorData LoadColorData(const std::string& file);

}  // namespace view
