#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/input/pointer_handler.h"
#include "engine/scene/component.h"

namespace engine {

class Text;

// A one-line text entry. A tap gives it the focus; typed text is added at
// the end, backspace takes the last character away, return submits. Control
// characters are dropped and the length is held to `maxChars` characters.
// The label shows the text (with a caret while focused), or the placeholder
// while it is empty.
class TextField : public ComponentOf<TextField>, public PointerHandler {
public:
    Text* label = nullptr;
    std::string placeholder;
    std::size_t maxChars = 16;
    std::function<void(const std::string&)> onSubmit;

    const std::string& Value() const { return m_Value; }
    void SetValue(const std::string& value);
    bool IsFocused() const { return m_Focused; }

    void OnCreate() override { Refresh(); }
    bool WantsFocus() const override { return interactable; }
    void OnFocus(bool focused) override;
    void OnText(const std::string& text) override;
    bool OnKey(const std::string& name) override;

    // Characters (code points) in UTF-8 text.
    static std::size_t CountChars(const std::string& text);

private:
    void Refresh();

    std::string m_Value;
    bool m_Focused = false;
};

}  // namespace engine
