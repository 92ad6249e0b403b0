#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devtools {

enum class CheatCodeType { Button = 0, ButtonWithInputText = 1, ButtonWithDropdown = 2 };
enum class ShowCheatCodeState { Hide = 0, ShowPasswordInput = 1, ShowCheatCode = 2 };

struct InputParam {
    std::string label;
    std::string value;  // edited as text, parsed when the entry's button is pressed
};

struct DropdownParam {
    int value = 0;
    std::vector<std::string> options;
    bool isShowOption = false;
    std::string selected() const;
};

struct CheatCodeParam;
using CheatCodeAction = std::function<void(CheatCodeParam&)>;

struct CheatCodeParam {
    CheatCodeType type = CheatCodeType::Button;
    CheatCodeAction action;
    std::string buttonText;  // the title, and the entry's identity
    std::vector<InputParam> inputParams;
    DropdownParam dropdownParam;
};

// The developer menu's model: its entries, the corner-tap gesture, the access
// code and the search. Drawing lives elsewhere, so every rule here runs
// without a window.
class CheatCode {
public:
    // Corners counted by the opening gesture: bit 0 top left, bit 1 top right,
    // bit 2 bottom left, bit 3 bottom right.
    int positionActivate = 6;
    std::vector<std::function<void()>> onCheatCodeOpen;
    std::vector<std::function<void()>> onCheatCodeClose;
    std::vector<std::function<void(ShowCheatCodeState)>> onCheatCodeStateChange;

    // `accessCode` empty: a development build opens on three corner taps
    // without one; any other build cannot be opened at all.
    CheatCode(const std::string& accessCode, bool developmentBuild);

    // Adding an entry first removes every entry with the same title.
    CheatCodeParam& AddCheatCode(CheatCodeType type, const std::string& buttonText);
    CheatCodeParam& AddCheatCodeButton(const std::string& buttonText, CheatCodeAction onClick);
    CheatCodeParam& AddCheatCodeButtonWithInput(const std::string& buttonText, CheatCodeAction onClick,
                                                std::vector<InputParam> inputParams);
    CheatCodeParam& AddCheatCodeButtonWithDropdown(const std::string& buttonText, CheatCodeAction onClick,
                                                   std::vector<std::string> options, int defaultValue);
    CheatCodeParam* GetCheatCodeParam(std::string_view buttonText);
    void RemoveCheatCodeButtonByName(std::string_view buttonText);

    void SetCheatCodeState(ShowCheatCodeState state);
    ShowCheatCodeState showCheatCodeState() const { return m_ShowCheatCodeState; }
    bool IsOpen() const { return m_ShowCheatCodeState != ShowCheatCodeState::Hide; }
    bool haveOpenedCheatCode = false;

    // A pointer release at a fraction of the screen (x right, y down, 0..1).
    void OnRelease(float fx, float fy);
    int TestIndex() const { return m_TestIndex; }

    // The access-code field changed; opens the menu once it matches.
    void SetPasswordInput(std::string text);
    const std::string& PasswordInput() const { return m_PasswordInputEditString; }
    bool HaveInputPassword() const { return m_HaveInputPassword; }

    std::string& SearchText() { return m_InputSearchString; }

    // The text field that typed text goes to: the access code, the search,
    // or one input of an entry.
    struct FieldRef {
        enum class Kind { None, Password, Search, Input };
        Kind kind = Kind::None;
        std::string title;
        int index = 0;
        bool operator==(const FieldRef&) const = default;
    };
    // Focusing an entry's input clears it for the new value.
    void Focus(FieldRef field);
    const FieldRef& FocusedField() const { return m_Focused; }
    void Type(std::string_view text);
    void Backspace();
    static constexpr std::size_t kMaxFieldBytes = 256;
    // The entries whose title holds the search text, ignoring case.
    std::vector<CheatCodeParam*> VisibleEntries();
    std::vector<CheatCodeParam>& Entries() { return m_CheatCodeParamList; }

    // Runs an entry's action: what its button does. False when no entry has
    // that title.
    bool Press(std::string_view buttonText);
    // Chooses a drop-down option and runs the entry's action.
    bool Choose(std::string_view buttonText, int option);

    // Hides the "Game/" entries, or brings the hidden ones back. True when
    // they are shown again.
    bool ToggleGameParams();

    // What the last rejected input was and why; shown in the menu.
    const std::string& Message() const { return m_Message; }
    void SetMessage(std::string message) { m_Message = std::move(message); }

private:
    void Show();

    std::string m_AccessCode;  // trimmed and lower-cased
    bool m_DevelopmentBuild;
    ShowCheatCodeState m_ShowCheatCodeState = ShowCheatCodeState::Hide;
    std::vector<CheatCodeParam> m_CheatCodeParamList;
    std::vector<CheatCodeParam> m_HeldGameEntries;
    int m_TestIndex = 0;
    bool m_HaveInputPassword = false;
    std::string m_PasswordInputEditString;
    std::string m_InputSearchString;
    std::string m_Message;
    FieldRef m_Focused;
    std::string* FocusedText();
};

// Text typed into an entry, read as a number; nothing when it is not one
// (or does not fit).
std::optional<long long> ParseWholeNumber(std::string_view text);
std::optional<double> ParseDecimalNumber(std::string_view text);
// Trimmed and lower-cased, for comparing typed codes and searches.
std::string Folded(std::string_view text);

// Sizes of the menu's rows, from the screen width in pixels.
struct CheatCodeMetrics {
    int fontSize = 0;       // width / 27
    float buttonWidth = 0;  // fontSize x 10
    float entryHeight = 0;  // fontSize x 2
    static CheatCodeMetrics ForScreen(int screenWidth);
};
// The width of each of `count` inputs that end at `endX`, after labels
// `labelsWidth` wide in all: at most a quarter of the screen, never negative.
float InputFieldWidth(float screenWidth, float endX, float labelsWidth, int count);

}  // namespace devtools
