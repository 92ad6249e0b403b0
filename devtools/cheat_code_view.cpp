/*
 * Turns the CheatCode model into Dear ImGui widgets, one full-screen window per frame, and sends
 * clicks back to the model. The model's state picks the screen: the access code, the entry list,
 * or nothing while hidden. Widgets keep no text of their own: a field is a button showing the
 * model's string, and a click on it only moves the model's focus. Entry buttons go through Press
 * and Choose by title, while an open drop-down is remembered in the entry itself. Sizes come from
 * CheatCodeMetrics, and the code must run inside an ImGui frame that the caller has begun.
 */
#include "devtools/cheat_code_view.h"

#include <algorithm>
#include <string>

#include <imgui.h>

namespace devtools {

namespace {

constexpr ImGuiWindowFlags kScreenFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                          ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
const ImVec4 kSelected{0.2f, 1.0f, 1.0f, 1.0f};  // cyan: the chosen option

// A text field drawn as a frame holding the model's text; a click focuses it.
void Field(CheatCode& menu, const char* id, const std::string& text, const CheatCode::FieldRef& field, float width,
           float height) {
    // The comparison covers kind, title and index, so two inputs of one entry, or the same index
    // in two entries, are never highlighted together.
    const bool focused = menu.FocusedField() == field;
    ImGui::PushStyleColor(ImGuiCol_Button, focused ? ImVec4(0.25f, 0.3f, 0.45f, 1) : ImVec4(0.15f, 0.15f, 0.2f, 1));
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, {0.05f, 0.5f});
    // ImGui shows only what stands before "##" but hashes the whole label, so fields holding equal
    // text still differ by id. A focused search holding "abc" has the label "abc_##search" and
    // shows "abc_", the underscore serving as the caret.
    const std::string label = text + (focused ? "_" : "") + "##" + id;
    // ImGui reads a width of 0 as "fit the text" and a negative one as a distance from the right
    // edge, so a field squeezed to nothing is kept at one pixel.
    if (ImGui::Button(label.c_str(), {std::max(width, 1.0f), height})) menu.Focus(field);
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
}

// ImGui wants End after Begin whatever Begin returns, so callers ignore the result and must reach
// End on each way out.
bool FullScreen(const char* name, int width, int height, float alpha) {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({static_cast<float>(width), static_cast<float>(height)});
    ImGui::SetNextWindowBgAlpha(alpha);
    return ImGui::Begin(name, nullptr, kScreenFlags);
}

void PasswordScreen(CheatCode& menu, int width, int height, const CheatCodeMetrics& m) {
    FullScreen("CheatCodePassword", width, height, 0.35f);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    ImGui::SetCursorPos({w / 4, 50});
    ImGui::TextUnformatted("Access code");
    ImGui::SetCursorPos({w / 4, 50 + m.entryHeight});
    // One star is drawn per byte of the code, so the text itself never reaches the screen; a
    // character of several UTF-8 bytes shows several stars.
    Field(menu, "code", std::string(menu.PasswordInput().size(), '*'), {CheatCode::FieldRef::Kind::Password, {}, 0},
          w / 2, m.entryHeight * 1.5f);
    ImGui::SetCursorPos({w / 2 - m.buttonWidth / 4, 50 + m.entryHeight * 3});
    if (ImGui::Button("Send", {m.buttonWidth / 2, m.entryHeight})) menu.SetCheatCodeState(ShowCheatCodeState::Hide);
    // The lower three quarters close the screen.
    ImGui::SetCursorPos({0, h / 4});
    // With all three button colours transparent and no text before "##", this button is invisible.
    // It comes last because ImGui gives an overlapped spot to the item submitted first, so on a
    // low screen the field and Send still get their clicks.
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(0, 0, 0, 0));
    if (ImGui::Button("##outside", {w, h * 3 / 4})) menu.SetCheatCodeState(ShowCheatCodeState::Hide);
    ImGui::PopStyleColor(3);
    ImGui::End();
}

void EntryButton(CheatCode& menu, CheatCodeParam& entry, float x, float width, float height) {
    ImGui::SetCursorPosX(x);
    const std::string title = entry.buttonText;  // the action may rename the entry
    if (ImGui::Button((title + "##b").c_str(), {width, height})) menu.Press(title);
}

// Lays one row out from right to left: the action button has a fixed place, and the fields and
// their labels are stacked leftwards from it. All labels are measured first, because the fields
// share the width that the labels leave.
void InputEntry(CheatCode& menu, CheatCodeParam& entry, float w, const CheatCodeMetrics& m, float y) {
    const int count = static_cast<int>(entry.inputParams.size());
    // On a screen 1080 wide the button starts at 550 with one input or none, and at 730 with two
    // or more, which leaves the fields more room.
    const float buttonX = (count < 2 ? w / 2 : w * 2 / 3) + 10;
    float labels = 0;
    for (const InputParam& input : entry.inputParams)
        if (!input.label.empty()) labels += ImGui::CalcTextSize((input.label + ": ").c_str()).x;
    const float fieldWidth = InputFieldWidth(w, buttonX, labels, count);
    float x = buttonX;
    // Going from the last input to the first keeps them in reading order. With the button at 730,
    // two unlabelled fields 200 wide start at 526 and 322, the first input being the left one.
    for (int i = count - 1; i >= 0; --i) {
        const InputParam& input = entry.inputParams[static_cast<std::size_t>(i)];
        x -= fieldWidth + 4;
        ImGui::SetCursorPos({x, y});
        Field(menu, (entry.buttonText + "/" + std::to_string(i)).c_str(), input.value,
              {CheatCode::FieldRef::Kind::Input, entry.buttonText, i}, fieldWidth, m.entryHeight);
        if (!input.label.empty()) {
            const std::string label = input.label + ": ";
            x -= ImGui::CalcTextSize(label.c_str()).x;
            // Text half as high as the row looks centred when it starts a quarter down: in a row
            // of 80, text of 40 has 20 above and below.
            ImGui::SetCursorPos({x, y + m.entryHeight / 4});
            ImGui::TextUnformatted(label.c_str());
        }
    }
    ImGui::SetCursorPos({buttonX, y});
    const float width = ImGui::CalcTextSize(entry.buttonText.c_str()).x + 50;
    EntryButton(menu, entry, buttonX, width, m.entryHeight);
}

// As wide as the widest option, between three rows' height and 45% of the screen.
float DropdownWidth(const DropdownParam& drop, float w, const CheatCodeMetrics& m) {
    float widest = 0;
    for (const std::string& option : drop.options)
        widest = std::max(widest, ImGui::CalcTextSize(option.c_str()).x + 30);
    // std::clamp needs its low bound not above its high one, which the inner max ensures. At width
    // 1080 a row is 80 high, so the result lies between 240 and 486; without options it is 240.
    return std::clamp(widest, m.entryHeight * 3, std::max(m.entryHeight * 3, w * 0.45f));
}

void DropdownEntry(CheatCodeParam& entry, float w, const CheatCodeMetrics& m, float y) {
    const std::string label = entry.buttonText + ": ";
    ImGui::SetCursorPos({w / 2 - ImGui::CalcTextSize(label.c_str()).x - 8, y + m.entryHeight / 4});
    ImGui::TextUnformatted(label.c_str());
    DropdownParam& drop = entry.dropdownParam;
    const float width = DropdownWidth(drop, w, m);
    ImGui::SetCursorPos({w / 2, y});
    const std::string shown = (drop.isShowOption ? std::string("Close") : drop.selected()) + "##d" + entry.buttonText;
    // The click only flips the flag in the entry and runs no action. MenuScreen tests the flag
    // right after this call, so the list opens or closes in the same frame.
    if (ImGui::Button(shown.c_str(), {width, m.entryHeight})) drop.isShowOption = !drop.isShowOption;
}

// The open list of a drop-down, drawn after every row so that it covers
// the rows below it.
void DropdownOptions(CheatCode& menu, CheatCodeParam& entry, float w, const CheatCodeMetrics& m, float y) {
    DropdownParam& drop = entry.dropdownParam;
    const float width = DropdownWidth(drop, w, m);
    const float optionHeight = m.entryHeight * 0.9f;
    // Ten options at most are in view and the rest are reached by scrolling the child. With rows
    // of 80 an option is 72 high, so twelve options give a box of 10 x 72 + 8 = 728.
    const int visible = std::min(10, static_cast<int>(drop.options.size()));
    ImGui::SetCursorPos({w / 2, y + m.entryHeight});
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0.08f, 0.08f, 0.12f, 1));
    ImGui::BeginChild(("options" + entry.buttonText).c_str(), {width, optionHeight * static_cast<float>(visible) + 8},
                      true);
    const std::string title = entry.buttonText;
    for (int i = 0; i < static_cast<int>(drop.options.size()); ++i) {
        const bool selected = i == drop.value;
        if (selected) ImGui::PushStyleColor(ImGuiCol_Text, kSelected);
        const bool chosen = ImGui::Button(drop.options[static_cast<std::size_t>(i)].c_str(),
                                          {width - 16, optionHeight});
        if (selected) ImGui::PopStyleColor();
        if (chosen) {
            // The child and its colour are closed before the action runs, so ImGui's stacks are
            // balanced whatever the action does. The loop is then left at once, since the action
            // may change the options being walked.
            ImGui::EndChild();
            ImGui::PopStyleColor();
            menu.Choose(title, i);
            return;
        }
    }
    ImGui::EndChild();
    ImGui::PopStyleColor();
}

void MenuScreen(CheatCode& menu, int width, int height, const CheatCodeMetrics& m) {
    FullScreen("CheatCodeMenu", width, height, 0.85f);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    ImGui::SetCursorPos({20, 20});
    if (ImGui::Button("Close", {m.buttonWidth / 2, m.entryHeight})) {
        menu.SetCheatCodeState(ShowCheatCodeState::Hide);
        // This early way out has to end the window itself; no child or style is open yet.
        ImGui::End();
        return;
    }
    const float searchWidth = std::min(300.0f, w / 3);
    ImGui::SetCursorPos({w - searchWidth - 20 - ImGui::CalcTextSize("Search ").x, 20 + m.entryHeight / 4});
    ImGui::TextUnformatted("Search");
    ImGui::SetCursorPos({w - searchWidth - 20, 20});
    Field(menu, "search", menu.SearchText(), {CheatCode::FieldRef::Kind::Search, {}, 0}, searchWidth, m.entryHeight);
    if (!menu.Message().empty()) {
        ImGui::SetCursorPos({20, 24 + m.entryHeight});
        // The message can quote typed text, so it is passed as an argument: a percent sign in it
        // is not taken for a format.
        ImGui::TextColored({1, 0.5f, 0.4f, 1}, "%s", menu.Message().c_str());
    }
    ImGui::SetCursorPos({0, h * 0.1f});
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, w * 0.05f);
    ImGui::BeginChild("Entries", {w, h * 0.9f}, false);
    const std::vector<CheatCodeParam*> entries = menu.VisibleEntries();
    const float row = 1.2f * m.entryHeight;
    CheatCodeParam* openDropdown = nullptr;
    float openDropdownY = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CheatCodeParam& entry = *entries[i];
        // Rows are placed by their index among the visible entries, so a search leaves no gaps.
        // With an entry height of 80 a row takes 96, and the third visible entry starts at 192.
        const float y = static_cast<float>(i) * row;
        ImGui::SetCursorPosY(y);
        switch (entry.type) {
            case CheatCodeType::Button: {
                const float bw = ImGui::CalcTextSize(entry.buttonText.c_str()).x + 50;
                EntryButton(menu, entry, (w - bw) / 2, bw, m.entryHeight);
                break;
            }
            case CheatCodeType::ButtonWithInputText: InputEntry(menu, entry, w, m, y); break;
            case CheatCodeType::ButtonWithDropdown:
                DropdownEntry(entry, w, m, y);
                if (entry.dropdownParam.isShowOption) {
                    // A later open drop-down replaces an earlier one here, so one list at most is
                    // drawn in a frame even if several entries are flagged open.
                    openDropdown = &entry;
                    openDropdownY = y;
                }
                break;
        }
        if (!menu.IsOpen()) break;  // an entry closed the menu
    }
    if (openDropdown && menu.IsOpen()) DropdownOptions(menu, *openDropdown, w, m, openDropdownY);
    // Room to scroll the last entries clear of the bottom edge.
    ImGui::SetCursorPosY(static_cast<float>(entries.size() + 7) * row);
    // An item has to be placed at the new position for the scroll range to reach it. Ten entries
    // with rows of 96 put it at 17 x 96 = 1632.
    ImGui::Dummy({1, 1});
    ImGui::EndChild();
    ImGui::PopStyleVar();
    ImGui::End();
}

}  // namespace

// The state is looked at once more on each call, so a change made by a click selects the other
// screen, or none, from the next frame on.
void BuildCheatCodeGui(CheatCode& menu, int width, int height) {
    const CheatCodeMetrics metrics = CheatCodeMetrics::ForScreen(width);
    if (menu.showCheatCodeState() == ShowCheatCodeState::ShowPasswordInput)
        PasswordScreen(menu, width, height, metrics);
    else if (menu.showCheatCodeState() == ShowCheatCodeState::ShowCheatCode)
        MenuScreen(menu, width, height, metrics);
}

}  // namespace devtools
