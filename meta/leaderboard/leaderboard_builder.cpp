/*
 * Builds the leaderboard page inside a given container: a clipped, scrolling list, a waiting text
 * and a hidden name entry panel, with pointers to them stored in a LeaderboardGroup. The rows are
 * not made here. The group gets a factory that its Init calls, so Init has to run before a table
 * can be shown.
 */
#include "meta/leaderboard/leaderboard_builder.h"

#include <string>

#include "engine/input/text_field.h"
#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/masks.h"
#include "engine/render/text.h"
#include "engine/scene/node.h"
#include "meta/end_level/end_screen_layout.h"
#include "meta/leaderboard/flag_config.h"
#include "meta/leaderboard/leaderboard_group.h"
#include "view/shell/ui_sprites.h"

namespace meta {

namespace {

using namespace end_screen_layout;
using engine::Color;
using engine::Node;
using engine::Vec2;

namespace art {
inline constexpr const char* kRow = "art/leaderboard/row.svg";
inline constexpr const char* kRowMe = "art/leaderboard/row_me.svg";
inline constexpr const char* kMedal1 = "art/leaderboard/medal_1.svg";
inline constexpr const char* kMedal2 = "art/leaderboard/medal_2.svg";
inline constexpr const char* kMedal3 = "art/leaderboard/medal_3.svg";
[[maybe_unused]] inline constexpr const char* kTrophy = "art/leaderboard/trophy.svg";
inline constexpr const char* kField = "art/leaderboard/field.svg";
}  // namespace art

const Color kInk = Color::Rgb(0x3B4670);
constexpr Vec2 kRowSize{940, 104};
// Distance from one row's top to the next; with rows 104 high it leaves a gap of 8.
constexpr float kRowPitch = 112;
constexpr Vec2 kTop{0.5f, 0};

// Makes one empty row at the top of the list; the group's Init moves it to its place. The index
// goes only into the node name, where 0 becomes PlayerLB1.
PlayerLB& MakeRow(Node& parent, int index, FlagConfig& flags) {
    Node& node = Place(parent, "PlayerLB" + std::to_string(index + 1), {0, 0}, kRowSize, kTop);
    // With the pivot on the top edge a row's y is that of its top, so row 0 starts flush with the
    // list instead of reaching half a row above it.
    node.transform.pivot = {0.5f, 0};
    auto& row = node.AddComponent<PlayerLB>();
    row.flags = &flags;
    // Both backgrounds are kept because SetData switches between them whenever the row starts or
    // stops being the player's own.
    row.normalPlayerBG = art::kRow;
    row.mainPlayerBG = art::kRowMe;
    row.background = &node.AddComponent<engine::Image>(kWhite, art::kRow);

    Node& rankNode = Place(node, "PlayerRank", {-400, 0}, {100, 100});
    auto& rank = rankNode.AddComponent<PlayerRankLB>();
    // The medals and the number share one spot; SetRank hides them all and then shows the one that
    // fits.
    rank.rank1 = &Picture(rankNode, "Rank1", art::kMedal1, {0, -2}, {88, 88}).GetNode();
    rank.rank2 = &Picture(rankNode, "Rank2", art::kMedal2, {0, -2}, {88, 88}).GetNode();
    rank.rank3 = &Picture(rankNode, "Rank3", art::kMedal3, {0, -2}, {88, 88}).GetNode();
    rank.rankTxt = &Label(rankNode, "RankTxt", "", 52, {0, -4}, {110, 90});
    row.playerRank = &rank;

    row.flag = &Picture(node, "Flag", "", {-285, 0}, {78, 52});
    // The boxes are laid out not to touch: the flag ends at -246, the name spans -230 to 170 and
    // the level 200 to 440.
    row.playerName = &Label(node, "PlayerName", "", 46, {-30, -4}, {400, 90});
    row.playerName->align = engine::HAlign::Left;
    // A name of wide letters is drawn smaller rather than over the level.
    row.playerName->shrinkToFit = true;
    row.levelTxt = &Label(node, "LevelTxt", "", 40, {320, -4}, {240, 90}, Color::Rgb(0xcfd8ff));
    row.levelTxt->align = engine::HAlign::Right;
    return row;
}

void BuildNamePanel(Node& root, LeaderboardGroup& group) {
    Node& popup = Layer(root, "PopupName");
    // Over the page's title too: the dim reaches past the container.
    popup.transform.sizeDelta = {200, 600};
    Layer(popup, "Dim").AddComponent<engine::Image>(Color::Rgb(0x070b1a, 0.6f)).raycastTarget = true;
    constexpr Vec2 kSize{860, 640};
    Node& panel = Place(popup, "Panel", {0, 0}, kSize);
    panel.AddComponent<engine::Image>(kWhite, view::ui_sprites::kPanel);
    // Half the panel's height above its centre, y = -320, so the ribbon straddles the top edge.
    Node& ribbon = Place(panel, "Ribbon", {0, -kSize.y / 2}, {760, 152});
    ribbon.AddComponent<engine::Image>(kWhite, view::ui_sprites::kRibbon);
    Label(ribbon, "Title", "Your name", 64, {0, -8}, {680, 120});
    engine::Text& ask = Label(panel, "Text", "Choose the name other players\nsee on the leaderboard.", 44, {0, -110},
                              {760, 150}, kInk);
    ask.wrap = true;

    Node& fieldNode = Place(panel, "NameInputField", {0, 40}, {720, 120});
    fieldNode.AddComponent<engine::Image>(kWhite, art::kField).raycastTarget = true;
    auto& field = fieldNode.AddComponent<engine::TextField>();
    field.placeholder = "Tap to type";
    field.maxChars = 16;
    field.label = &Label(fieldNode, "Label", "", 52, {0, -4}, {660, 100}, kInk);
    // Comes after the label and the placeholder are set, since this call puts the one into the
    // other.
    field.SetValue("");  // shows the placeholder
    group.nameInputField = &field;

    engine::Button& confirm = SpriteButton(panel, "ConfirmNameBtn", view::ui_sprites::kButtonGreen, {0, 210},
                                           {440, 140});
    Label(confirm.GetNode(), "Caption", "OK", 60, {0, -8}, {300, 110});
    // Only stored: no listener is added here, so the user of the group has to attach one.
    group.confirmNameBtn = &confirm;
    group.popupName = &popup;
    // Stays hidden until ShowLeaderboard is told that the player has no name.
    popup.SetActive(false);
}

}  // namespace

LeaderboardGroup& BuildLeaderboardGroup(Node& container, FlagConfig& flags) {
    auto& group = container.AddComponent<LeaderboardGroup>();
    // The container needs its final size before this call, because the list's width is taken from
    // it once.
    const Vec2 size = container.transform.sizeDelta;

    // The list, clipped to the container and dragged up and down.
    Node& scroll = Layer(container, "ScrollLb");
    // The invisible image gives the scroll area a surface of its own, so a drag can also begin
    // between the rows.
    scroll.AddComponent<engine::Image>(Color{0, 0, 0, 0}).raycastTarget = true;
    scroll.AddComponent<engine::RectClip>();
    // Room for all the rows plus the empty slot: 11 * 112 + 24 = 1256. The height stays the same
    // when the eleventh row is hidden.
    Node& content = Place(scroll, "Content", {0, 0}, {size.x, LeaderboardGroup::MAX_PLAYER * kRowPitch + 24}, kTop);
    content.transform.pivot = {0.5f, 0};
    scroll.AddComponent<engine::ScrollView>().content = &content;
    // Replaces the group's default of 132. Init spaces the rows by this value, so it has to equal
    // the pitch used for the content height.
    group.rowPitch = kRowPitch;
    group.scrollLb = &scroll;
    group.scrollViewContent = &content;
    group.emptySlot = &Place(content, "EmptySlot", {0, 0}, {kRowSize.x, 24}, kTop);
    // Runs later, from Init, and each row keeps the address of flags; hence the reference must
    // remain valid long after this function returns.
    group.playerLbPrefab = [&flags](Node& list, int index) -> PlayerLB& { return MakeRow(list, index, flags); };

    // Until a table comes: the page's own waiting text, or one of ours.
    if (Node* waiting = container.Find("TextWaiting")) {
        group.statusTxt = waiting->GetComponent<engine::Text>();
        waiting->SetAsLastSibling();
    }
    // Also true when a TextWaiting node exists but carries no Text component.
    if (!group.statusTxt) {
        group.statusTxt = &Label(container, "TextWaiting", "The ranking loads when you are online.", 50, {0, 0},
                                 {860, 200}, Color::Rgb(0xC8D2EA));
        group.statusTxt->wrap = true;
    }

    // Added last, so the panel follows the list and the waiting text in sibling order and lies
    // over both.
    BuildNamePanel(container, group);
    return group;
}

}  // namespace meta
