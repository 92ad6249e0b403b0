/*
 * Checks an address against two strict forms and passes it on only if one of them fits. Open does
 * the checking and logging once for all openers, and a subclass supplies just the last step in
 * Hand, either through SDL or by recording the address. Hand is protected so that callers have to
 * go through Open.
 */
#include "engine/app/url_opener.h"

#include <SDL.h>

#include <string_view>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kMailto = "mailto:";

bool HasUnsafeCharacter(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, bytes above 0x7f are negative and would pass for control
        // characters in the comparison with 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '`' || c == '<' || c == '>' || c == '\\')
            return true;
    }
    return false;
}

bool IsAddressCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_' || c == '+';
}

}  // namespace

bool IsSafeHttpsUrl(const std::string& url) {
    // rfind with position 0 matches only at the start, and case counts. Refusing the bare scheme
    // makes the index on the next line valid.
    if (url.rfind(kHttps, 0) != 0 || url.size() == kHttps.size()) return false;
    const char hostStart = url[kHttps.size()];
    if (hostStart == '/' || hostStart == '.' || hostStart == '-') return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool IsSafeMailtoUrl(const std::string& url) {
    if (url.rfind(kMailto, 0) != 0 || HasUnsafeCharacter(url)) return false;
    const std::string_view rest = std::string_view(url).substr(kMailto.size());
    const std::string_view address = rest.substr(0, rest.find('?'));
    const auto at = address.find('@');
    // There must be text on both sides of the "@". The checks of the first character and the one
    // after the "@" further down rely on this to stay in range.
    if (at == std::string_view::npos || at == 0 || at + 1 == address.size()) return false;
    if (address.find('@', at + 1) != std::string_view::npos) return false;
    if (address.front() == '-' || address[at + 1] == '-' || address[at + 1] == '.') return false;
    for (const char c : address)
        if (c != '@' && !IsAddressCharacter(c)) return false;
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsSafeHttpsUrl(url) && !IsSafeMailtoUrl(url)) {
        log::Warn("Not opening \"{}\": only https pages and plain mail links are opened", url);
        return false;
    }
    log::Info("Opening {}", url);
    return Hand(url);
}

bool SdlUrlOpener::Hand(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::Warn("The system could not open the address: {}", SDL_GetError());
        return false;
    }
    return true;
}

bool RecordingUrlOpener::Hand(const std::string& url) {
    m_Opened.push_back(url);
    return true;
}

}  // namespace engine
