/*
 * Edits a UTF-8 string by whole characters and mirrors it in a label. SetValue goes through
 * OnText, so set and typed text meet the same filter and length limit, and edits and focus changes
 * end in Refresh, which rebuilds the label.
 */
#include "engine/input/text_field.h"

#include "engine/render/text.h"

namespace engine {

namespace {

// Matches bytes of the form 10xxxxxx, which follow a lead byte in UTF-8.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t TextField::CountChars(const std::string& text) {
    std::size_t n = 0;
    // Counts the bytes that begin a character, so C3 A9 (one accented letter) counts as 1.
    for (const char c : text) n += IsContinuation(c) ? 0 : 1;
    return n;
}

void TextField::SetValue(const std::string& value) {
    m_Value.clear();
    OnText(value);
}

void TextField::OnFocus(bool focused) {
    m_Focused = focused;
    Refresh();
}

void TextField::OnText(const std::string& text) {
    // Whole characters only: a lead byte with its continuation bytes.
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i + 1;
        while (end < text.size() && IsContinuation(text[end])) ++end;
        const std::string ch = text.substr(i, end - i);
        i = end;
        const auto lead = static_cast<unsigned char>(ch[0]);
        // Skips control characters, DEL and stray continuation bytes but carries on with the text
        // after them.
        if (lead < 0x20 || lead == 0x7f || IsContinuation(ch[0])) continue;
        if (CountChars(m_Value) >= maxChars) break;
        m_Value += ch;
    }
    Refresh();
}

bool TextField::OnKey(const std::string& name) {
    if (!m_Focused) return false;
    if (name == "backspace") {
        while (!m_Value.empty() && IsContinuation(m_Value.back())) m_Value.pop_back();
        // The loop above took the continuation bytes; this takes the lead byte. For C3 A9, A9 goes
        // first and C3 here.
        if (!m_Value.empty()) m_Value.pop_back();
        Refresh();
        return true;
    }
    if (name == "return" || name == "keypad_enter") {
        if (onSubmit) onSubmit(m_Value);
        return true;
    }
    // Escape still reaches the game; every other key is typing.
    return name != "escape";
}

void TextField::Refresh() {
    if (!label) return;
    if (m_Value.empty() && !m_Focused) {
        label->text = placeholder;
        label->richText = false;
        return;
    }
    label->text = m_Value + (m_Focused ? "|" : "");
    label->richText = false;
}

}  // namespace engine
