/*
 * Reads the liquid palettes from JSON and looks colours up by id. Text and file input meet in
 * ReadColorData, so the same checks apply to each, and a palette that loads is never empty.
 */
#include "view/skins/color_data.h"

#include "engine/util/color_text.h"
#include "puzzle/io/json_fields.h"

namespace view {

using puzzle::io::JsonFields;

engine::Color ColorData::GetColor(int id, bool useColorNightV1) const {
    const auto& palette = useColorNightV1 ? colorsNightV1 : colors;
    // Also keeps the modulo below from dividing by zero.
    if (palette.empty()) return {0, 0, 0, 0};
    const int count = static_cast<int>(palette.size());
    // The remainder of a negative id is negative in C++, hence the added count. With 12 colours,
    // id -1 gives -1, then 11, the last colour; id 14 gives 2.
    return palette[static_cast<std::size_t>(((id % count) + count) % count)];
}

namespace {

std::vector<engine::Color> ReadPalette(const JsonFields& f, const nlohmann::json& root, const char* field) {
    const nlohmann::json& list = f.Array(root, field, "");
    if (list.empty()) f.Fail(field, "must hold at least one colour");
    std::vector<engine::Color> palette;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Anything but a string becomes nullopt, so a wrong type and a malformed colour fail with
        // one message.
        const auto color = list[i].is_string() ? engine::ParseColorHex(list[i].get<std::string>()) : std::nullopt;
        if (!color) f.Fail(JsonFields::Index(field, i), "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        palette.push_back(*color);
    }
    return palette;
}

ColorData ReadColorData(const nlohmann::json& document, const std::string& source) {
    const JsonFields f(source);
    const nlohmann::json& root = f.Object(document, "");
    ColorData data{ReadPalette(f, root, "colors"), {}};
    // Missing: the night theme pours the day's colours.
    data.colorsNightV1 = f.Present(root, "colorsNightV1", "") ? ReadPalette(f, root, "colorsNightV1") : data.colors;
    return data;
}

}  // namespace

ColorData ParseColorData(const std::string& text, const std::string& source) {
    return ReadColorData(puzzle::io::ParseJsonText(text, source), source);
}

ColorData LoadColorData(const std::string& file) { return ReadColorData(puzzle::io::ReadJsonFile(file), file); }

}  // namespace view
