// The developer menu's rules without a window: the corner gesture, the
// access code, entries replaced by title, the search, inputs and sizes.
#include "devtools/cheat_code.h"
#include "devtools/game_entries.h"

#include <gtest/gtest.h>

namespace {

using devtools::CheatCode;
using devtools::ShowCheatCodeState;

constexpr float kTopRightX = 0.9f, kTopRightY = 0.1f;
constexpr float kBottomLeftX = 0.1f, kBottomLeftY = 0.9f;

// Taps the two corners in turn, starting at the top right on every call. Calls of 3 and then 5
// therefore tap the top right twice in a row where they meet, and the gesture still has to count
// eight.
void CornerTaps(CheatCode& menu, int count) {
    for (int i = 0; i < count; ++i)
        i % 2 ? menu.OnRelease(kBottomLeftX, kBottomLeftY) : menu.OnRelease(kTopRightX, kTopRightY);
}

TEST(CheatCodeGesture, DefaultCornersCountAndAMiddleTapResets) {
    CheatCode menu("code", false);
    CornerTaps(menu, 5);
    EXPECT_EQ(menu.TestIndex(), 5);
    menu.OnRelease(0.5f, 0.5f);
    EXPECT_EQ(menu.TestIndex(), 0);
    // Top left and bottom right are off by default.
    menu.OnRelease(0.1f, 0.1f);
    // The count is already 0 here, so these two taps show that the other corners do not raise it.
    menu.OnRelease(0.9f, 0.9f);
    EXPECT_EQ(menu.TestIndex(), 0);
}

TEST(CheatCodeGesture, EightTapsAskForTheCodeThenThreeOpenTheMenu) {
    CheatCode menu("Fizz", false);
    CornerTaps(menu, 3);
    // Three taps are not enough while the code has not been entered.
    EXPECT_EQ(menu.showCheatCodeState(), ShowCheatCodeState::Hide);
    CornerTaps(menu, 5);
    ASSERT_EQ(menu.showCheatCodeState(), ShowCheatCodeState::ShowPasswordInput);
    // Typed text adds up and is compared after each Type, with no key to confirm it. The field
    // goes "fiz", "fizx", back to "fiz", then "fizZ", which equals "Fizz" when case is ignored.
    menu.Type("fiz");
    EXPECT_EQ(menu.showCheatCodeState(), ShowCheatCodeState::ShowPasswordInput);
    menu.Type("x");  // wrong: stays on the code screen
    EXPECT_EQ(menu.showCheatCodeState(), ShowCheatCodeState::ShowPasswordInput);
    menu.Backspace();
    menu.Type("Z");  // a code with capitals matches whatever case is typed
    ASSERT_EQ(menu.showCheatCodeState(), ShowCheatCodeState::ShowCheatCode);
    // Hiding the menu does not forget the accepted code, so the next three taps open it directly
    // instead of asking again.
    menu.SetCheatCodeState(ShowCheatCodeState::Hide);
    CornerTaps(menu, 3);
    EXPECT_EQ(menu.showCheatCodeState(), ShowCheatCodeState::ShowCheatCode);
}

TEST(CheatCodeGesture, WithoutACodeOnlyADevelopmentBuildOpens) {
    CheatCode release("", false);
    // Sixteen taps are twice what brings up the code screen, yet with an empty code there is
    // nothing to ask for and the menu stays hidden.
    CornerTaps(release, 16);
    EXPECT_EQ(release.showCheatCodeState(), ShowCheatCodeState::Hide);
    CheatCode development("", true);
    CornerTaps(development, 3);
    EXPECT_EQ(development.showCheatCodeState(), ShowCheatCodeState::ShowCheatCode);
}

TEST(CheatCodeEntries, SameTitleReplacesAndSearchIgnoresCase) {
    CheatCode menu("", true);
    // Records which callback ran: 2 proves that the later "Set Level" took the place of the
    // earlier one, not just that the list kept two entries.
    int pressed = 0;
    menu.AddCheatCodeButton("Set Level", [&](devtools::CheatCodeParam&) { pressed = 1; });
    menu.AddCheatCodeButton("Add Money", [](devtools::CheatCodeParam&) {});
    menu.AddCheatCodeButton("Set Level", [&](devtools::CheatCodeParam&) { pressed = 2; });
    ASSERT_EQ(menu.Entries().size(), 2u);
    EXPECT_TRUE(menu.Press("Set Level"));
    EXPECT_EQ(pressed, 2);
    // SearchText hands out a reference, so assigning to it sets the filter that VisibleEntries
    // applies. The text may match any part of a title.
    menu.SearchText() = "LEVEL";
    const auto visible = menu.VisibleEntries();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0]->buttonText, "Set Level");
}

TEST(CheatCodeEntries, ToggleGameParamsHoldsAndBringsBackTheGameEntries) {
    CheatCode menu("", true);
    menu.AddCheatCodeButton("Game/isWaterBall: true", {});
    menu.AddCheatCodeButton("Add Money", {});
    menu.AddCheatCodeButton("Game/levelMove", {});
    // The result tells whether the game entries are in the list after the call: false once they
    // are put away, true once they are back. The callbacks are empty because only the titles
    // matter here.
    EXPECT_FALSE(menu.ToggleGameParams());
    ASSERT_EQ(menu.Entries().size(), 1u);
    EXPECT_EQ(menu.Entries()[0].buttonText, "Add Money");
    EXPECT_TRUE(menu.ToggleGameParams());
    EXPECT_EQ(menu.Entries().size(), 3u);
}

TEST(CheatCodeInput, NumbersParseOrAreRefused) {
    // Each row gives a text and whether it must parse as a whole number and as a decimal one.
    // Twenty nines are too big for a 64-bit integer but fit a double, while 1e400 is beyond a
    // double too. Blanks around a number are allowed; letters after it refuse the whole text, so
    // "12abc" is not read as 12.
    struct Case {
        const char* text;
        bool whole;
        bool decimal;
    } cases[] = {{"25", true, true},      {" -3 ", true, true},
                 {"+7", true, true},      {"2.5", false, true},
                 {"", false, false},      {"abc", false, false},
                 {"1e400", false, false}, {"99999999999999999999", false, true},
                 {"12abc", false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(devtools::ParseWholeNumber(c.text).has_value(), c.whole) << c.text;
        EXPECT_EQ(devtools::ParseDecimalNumber(c.text).has_value(), c.decimal) << c.text;
    }
}

TEST(CheatCodeLayout, SizesFollowTheScreenAndInputsNeverGoNegative) {
    const auto metrics = devtools::CheatCodeMetrics::ForScreen(1080);
    EXPECT_EQ(metrics.fontSize, 40);
    EXPECT_FLOAT_EQ(metrics.buttonWidth, 400);
    EXPECT_FLOAT_EQ(metrics.entryHeight, 80);
    // The width is the smaller of a quarter of the screen and an equal share of what the labels
    // leave. Here the share is 550, so the quarter, 1080 / 4 = 270, wins. In the next line (730 -
    // 130) / 3 = 200 is smaller, and in the last one (550 - 900) / 2 is negative and becomes 0.
    EXPECT_FLOAT_EQ(devtools::InputFieldWidth(1080, 550, 0, 1), 270);    // a quarter of the screen
    EXPECT_FLOAT_EQ(devtools::InputFieldWidth(1080, 730, 130, 3), 200);  // the share of the row
    EXPECT_FLOAT_EQ(devtools::InputFieldWidth(1080, 550, 900, 2), 0);    // labels wider than the row
}

}  // namespace

namespace {

// "Count Show Ad" shows the day's interstitial count and, pressed, reads it
// again; it never writes the count.
TEST(GameEntries, CountShowAdReadsTheCountAgainWhenPressed) {
    CheatCode menu("", true);
    game::core::Tarn::Game game;
    int shownToday = 3;
    devtools::GameEntryHooks hooks;
    // Captured by reference, so a later change to shownToday is what the next read returns.
    hooks.countShowAd = [&] { return shownToday; };
    devtools::RegisterGameEntries(menu, game, std::move(hooks));
    devtools::CheatCodeParam* entry = menu.GetCheatCodeParam("Count Show Ad");
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->inputParams.size(), 1u);
    EXPECT_EQ(entry->inputParams[0].value, "3");
    shownToday = 5;
    // A press that wrote the field back would leave shownToday at 99, and one that did not read
    // again would leave "99" in the field.
    entry->inputParams[0].value = "99";
    EXPECT_TRUE(menu.Press("Count Show Ad"));
    EXPECT_EQ(entry->inputParams[0].value, "5");
    EXPECT_EQ(shownToday, 5);
}

}  // namespace
