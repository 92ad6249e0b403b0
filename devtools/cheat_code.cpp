/*
 * Runs the state and contents of a cheat menu: when it opens, which entries it lists, which text
 * field is being edited and what pressing an entry does. Corner taps lead from the hidden state to
 * the menu or to the code screen, and a matching code leads from there to the menu; both paths go
 * through SetCheatCodeState, which tells the listeners. Entries are found by their exact button
 * text, and a pointer to one must not be kept after that entry is removed or replaced.
 */
#include "devtools/cheat_code.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace devtools {

namespace {

constexpr int kTopLeft = 1, kTopRight = 2, kBottomLeft = 4, kBottomRight = 8;
constexpr int kTapsWithCode = 3;
constexpr int kTapsForCodeScreen = 8;
constexpr const char* kGamePrefix = "Game/";

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string Folded(std::string_view text) {
    std::string out(Trimmed(text));
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The whole trimmed text has to be a number that fits: " +42 " gives 42, while 12a, an empty text
// and an overflow give nothing. The plus is removed by hand because from_chars does not accept
// one.
std::optional<long long> ParseWholeNumber(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimalNumber(std::string_view text) {
    // strtod needs a terminated string, which a view does not promise. It also reads inf and nan
    // and turns an overflow into infinity, hence the isfinite test below.
    const std::string copy(Trimmed(text));
    if (copy.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string DropdownParam::selected() const {
    if (value < 0 || value >= static_cast<int>(options.size())) return {};
    return options[static_cast<std::size_t>(value)];
}

CheatCodeMetrics CheatCodeMetrics::ForScreen(int screenWidth) {
    CheatCodeMetrics m;
    m.fontSize = std::max(1, screenWidth / 27);
    m.buttonWidth = static_cast<float>(m.fontSize * 10);
    m.entryHeight = static_cast<float>(m.fontSize * 2);
    return m;
}

// Splits the space the labels leave among the fields, up to a quarter of the screen. On a width of
// 1080 with 600 left, three fields get 200 each, and a single one is held to 270.
float InputFieldWidth(float screenWidth, float endX, float labelsWidth, int count) {
    if (count <= 0) return 0;
    const float share = (endX - labelsWidth) / static_cast<float>(count);
    // A label wider than its row leaves no room: the field shrinks to
    // nothing instead of turning inside out.
    return std::clamp(std::min(screenWidth / 4, share), 0.0f, screenWidth / 4);
}

// The code is folded once here, so spaces around it and its case do not matter, and a code of
// spaces alone counts as none.
CheatCode::CheatCode(const std::string& accessCode, bool developmentBuild)
    : m_AccessCode(Folded(accessCode)), m_DevelopmentBuild(developmentBuild) {}

CheatCodeParam& CheatCode::AddCheatCode(CheatCodeType type, const std::string& buttonText) {
    // Removing first keeps button texts unique in the list; an entry added again moves to the end.
    RemoveCheatCodeButtonByName(buttonText);
    CheatCodeParam& param = m_CheatCodeParamList.emplace_back();
    param.type = type;
    param.buttonText = buttonText;
    return param;
}

CheatCodeParam& CheatCode::AddCheatCodeButton(const std::string& buttonText, CheatCodeAction onClick) {
    CheatCodeParam& param = AddCheatCode(CheatCodeType::Button, buttonText);
    param.action = std::move(onClick);
    return param;
}

CheatCodeParam& CheatCode::AddCheatCodeButtonWithInput(const std::string& buttonText, CheatCodeAction onClick,
                                                       std::vector<InputParam> inputParams) {
    CheatCodeParam& param = AddCheatCode(CheatCodeType::ButtonWithInputText, buttonText);
    param.action = std::move(onClick);
    param.inputParams = std::move(inputParams);
    return param;
}

CheatCodeParam& CheatCode::AddCheatCodeButtonWithDropdown(const std::string& buttonText, CheatCodeAction onClick,
                                                          std::vector<std::string> options, int defaultValue) {
    CheatCodeParam& param = AddCheatCode(CheatCodeType::ButtonWithDropdown, buttonText);
    param.action = std::move(onClick);
    param.dropdownParam.options = std::move(options);
    param.dropdownParam.value = defaultValue;
    return param;
}

CheatCodeParam* CheatCode::GetCheatCodeParam(std::string_view buttonText) {
    for (CheatCodeParam& param : m_CheatCodeParamList)
        if (param.buttonText == buttonText) return &param;
    return nullptr;
}

void CheatCode::RemoveCheatCodeButtonByName(std::string_view buttonText) {
    std::erase_if(m_CheatCodeParamList, [&](const CheatCodeParam& p) { return p.buttonText == buttonText; });
}

// State and focus change before the listeners run, so they see the new state. The open and close
// listeners hear only of steps from or to Hide: going from the code screen to the menu reaches
// just the state listeners.
void CheatCode::SetCheatCodeState(ShowCheatCodeState state) {
    const bool wasHidden = m_ShowCheatCodeState == ShowCheatCodeState::Hide;
    m_ShowCheatCodeState = state;
    m_Focused = state == ShowCheatCodeState::ShowPasswordInput ? FieldRef{FieldRef::Kind::Password, {}, 0} : FieldRef{};
    for (auto& listener : onCheatCodeStateChange) listener(state);
    if (state == ShowCheatCodeState::Hide) {
        if (!wasHidden)
            for (auto& listener : onCheatCodeClose) listener();
        return;
    }
    if (wasHidden) {
        haveOpenedCheatCode = true;
        for (auto& listener : onCheatCodeOpen) listener();
    }
}

void CheatCode::Show() { SetCheatCodeState(ShowCheatCodeState::ShowCheatCode); }

// Takes the position as fractions of the screen, with fy 0 at the top. Taps count up while they
// land in allowed corners, and a tap elsewhere starts the count again.
void CheatCode::OnRelease(float fx, float fy) {
    if (IsOpen()) return;
    const bool top = fy<0.2f, bottom = fy> 0.8f, left = fx<0.2f, right = fx> 0.8f;
    int corner = 0;
    if (top && left) corner = kTopLeft;
    if (top && right) corner = kTopRight;
    if (bottom && left) corner = kBottomLeft;
    if (bottom && right) corner = kBottomRight;
    if (corner == 0 || (positionActivate & corner) == 0) {
        m_TestIndex = 0;
        return;
    }
    ++m_TestIndex;
    const bool openWithoutCode = m_DevelopmentBuild && m_AccessCode.empty();
    // Equality matters: when the third tap may not open the menu, the count goes on to the eighth,
    // which asks for the code if one is set.
    if (m_TestIndex == kTapsWithCode && (m_HaveInputPassword || openWithoutCode)) {
        m_TestIndex = 0;
        Show();
    } else if (m_TestIndex >= kTapsForCodeScreen) {
        m_TestIndex = 0;
        if (m_HaveInputPassword)
            Show();
        else if (!m_AccessCode.empty())
            SetCheatCodeState(ShowCheatCodeState::ShowPasswordInput);
        // No code configured outside a development build: the menu stays shut.
    }
}

void CheatCode::Focus(FieldRef field) {
    m_Focused = std::move(field);
    if (std::string* text = FocusedText(); text && m_Focused.kind == FieldRef::Kind::Input) text->clear();
}

// Looks the entry up by title on each call, so a focus left on a removed entry gives null instead
// of a dangling pointer.
std::string* CheatCode::FocusedText() {
    switch (m_Focused.kind) {
        case FieldRef::Kind::Password: return &m_PasswordInputEditString;
        case FieldRef::Kind::Search: return &m_InputSearchString;
        case FieldRef::Kind::Input: {
            CheatCodeParam* param = GetCheatCodeParam(m_Focused.title);
            if (!param || m_Focused.index < 0 || m_Focused.index >= static_cast<int>(param->inputParams.size()))
                return nullptr;
            return &param->inputParams[static_cast<std::size_t>(m_Focused.index)].value;
        }
        case FieldRef::Kind::None: break;
    }
    return nullptr;
}

void CheatCode::Type(std::string_view text) {
    if (m_Focused.kind == FieldRef::Kind::Password) {
        SetPasswordInput(m_PasswordInputEditString + std::string(text));
        return;
    }
    // Text that would pass the limit is dropped whole, so the limit does not cut a multi-byte
    // character in half.
    if (std::string* field = FocusedText(); field && field->size() + text.size() <= kMaxFieldBytes) field->append(text);
}

void CheatCode::Backspace() {
    std::string* field = FocusedText();
    if (!field || field->empty()) return;
    // Drop the last UTF-8 character whole.
    std::size_t cut = field->size() - 1;
    while (cut > 0 && (static_cast<unsigned char>((*field)[cut]) & 0xC0) == 0x80) --cut;
    // For é, bytes C3 A9, cut moves back from A9 to C3 and both go.
    field->erase(cut);
    if (m_Focused.kind == FieldRef::Kind::Password) SetPasswordInput(*field);
}

// Compares after each change, so the code needs no confirming key. Once it matches,
// m_HaveInputPassword lets later openings through after three taps.
void CheatCode::SetPasswordInput(std::string text) {
    m_PasswordInputEditString = std::move(text);
    if (m_ShowCheatCodeState != ShowCheatCodeState::ShowPasswordInput || m_AccessCode.empty()) return;
    if (Folded(m_PasswordInputEditString) == m_AccessCode) {
        m_HaveInputPassword = true;
        m_PasswordInputEditString.clear();
        Show();
    }
}

std::vector<CheatCodeParam*> CheatCode::VisibleEntries() {
    const std::string needle = Folded(m_InputSearchString);
    std::vector<CheatCodeParam*> out;
    for (CheatCodeParam& param : m_CheatCodeParamList)
        if (needle.empty() || Folded(param.buttonText).find(needle) != std::string::npos) out.push_back(&param);
    return out;
}

bool CheatCode::Press(std::string_view buttonText) {
    CheatCodeParam* param = GetCheatCodeParam(buttonText);
    if (!param) return false;
    // Cleared before the action runs, so a message the action sets stays.
    m_Message.clear();
    // The action may replace the entry (a new title): run a copy of it.
    if (CheatCodeAction action = param->action) action(*param);
    return true;
}

bool CheatCode::Choose(std::string_view buttonText, int option) {
    CheatCodeParam* param = GetCheatCodeParam(buttonText);
    if (!param || option < 0 || option >= static_cast<int>(param->dropdownParam.options.size())) return false;
    // Stored before Press, so the action already reads the new choice.
    param->dropdownParam.value = option;
    param->dropdownParam.isShowOption = false;
    return Press(buttonText);
}

bool CheatCode::ToggleGameParams() {
    if (m_HeldGameEntries.empty()) {
        auto notGame = [](const CheatCodeParam& p) { return p.buttonText.rfind(kGamePrefix, 0) != 0; };
        // Both groups keep their order, but held entries come back at the end: A, Game/x, B
        // becomes A, B and then A, B, Game/x.
        const auto held = std::stable_partition(m_CheatCodeParamList.begin(), m_CheatCodeParamList.end(), notGame);
        std::move(held, m_CheatCodeParamList.end(), std::back_inserter(m_HeldGameEntries));
        m_CheatCodeParamList.erase(held, m_CheatCodeParamList.end());
        return false;
    }
    for (CheatCodeParam& param : m_HeldGameEntries) m_CheatCodeParamList.push_back(std::move(param));
    // The moved-out entries are still elements, and an empty list is what tells the next call to
    // hide again.
    m_HeldGameEntries.clear();
    return true;
}

}  // namespace devtools
