#pragma once

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace meta::settings {

// The "Colour symbols" option that both settings popups carry: a shape on
// every liquid, so that colours which look alike still tell apart. The
// button and the switch both turn it on and off; the player record keeps
// the choice, and the play field shows it from the next frame on.
struct ColorSymbolsOption {
    static constexpr const char* kCaption = "Colour symbols";

    engine::Button* button = nullptr;  // BtnColorSymbols
    engine::Toggle* toggle = nullptr;  // ToggleColorSymbols

    // Wires the button and the switch; once, when built.
    void Bind();
    // Shows the record's state without changing it.
    void Show() const;
    // The player's choice: stored, shown and counted.
    void Set(bool on) const;
};

}  // namespace meta::settings
