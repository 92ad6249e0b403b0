/*
 * Checks that JSON palettes parse into a day and a night colour list, that an id wraps by the
 * length of the list in use, and that a bad palette is refused with a message naming file and
 * entry. The texts are inline, so no asset is read.
 */
#include "view/skins/color_data.h"

#include <gtest/gtest.h>

#include "puzzle/io/config_error.h"

namespace {

TEST(ColorData, IdsWrapAroundThePaletteTheSwitchChooses) {
    view::ColorData data = view::ParseColorData(
        R"({"colors":["#FF0000FF","#00FF00FF","#0000FF"],"colorsNightV1":["#101010FF","#202020FF"]})", "t.json");
    // Three day colours: id 3 wraps to 0, id 4 to 1 (green) and id -1 to 2, where a bare C++
    // remainder would stay at -1. The night list holds two, so id 3 wraps to 1 there.
    EXPECT_EQ(data.GetColor(0, false), data.GetColor(3, false));
    EXPECT_FLOAT_EQ(data.GetColor(4, false).g, 1);
    EXPECT_FLOAT_EQ(data.GetColor(2, false).a, 1) << "six digits are opaque";
    EXPECT_EQ(data.GetColor(3, true), data.GetColor(1, true));
    EXPECT_EQ(data.GetColor(-1, false), data.GetColor(2, false));
}

TEST(ColorData, TwelveColoursGiveColourZeroForIdTwelve) {
    std::string list;
    for (int i = 0; i < 12; ++i) list += std::string(i ? "," : "") + "\"#0" + std::to_string(i % 10) + "0000FF\"";
    const auto data = view::ParseColorData("{\"colors\":[" + list + "],\"colorsNightV1\":[" + list + "]}", "t.json");
    EXPECT_EQ(data.GetColor(12, false), data.GetColor(0, false));
}

TEST(ColorData, BadPalettesNameTheEntry) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"colors":[],"colorsNightV1":["#000000"]})", "t.json: colors: must hold at least one colour"},
        {R"({"colors":["#000000"],"colorsNightV1":["red"]})", "t.json: colorsNightV1[0]: must be a colour"},
        {R"({"colorsNightV1":["#000000"]})", "t.json: colors: is missing"},
    };
    for (const auto& [text, message] : cases) {
        try {
            view::ParseColorData(text, "t.json");
            // Reached when nothing was thrown, which has to fail as well.
            ADD_FAILURE() << text;
        } catch (const puzzle::io::ConfigError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
