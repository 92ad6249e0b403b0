/*
 * Keeps each value as encrypted text under a hashed name in the preference store. The constructor
 * derives the name salt, key and IV once, and all later calls depend on them. Writing appends a
 * hash to the value, encrypts both and encodes the result as Base64; reading undoes these steps in
 * reverse and gives empty text as soon as one fails. Numbers travel through the same path as
 * decimal text, so a missing or damaged entry ends as the caller's default.
 */
#include "game/core/data/security_player_prefs.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "engine/core/log.h"

namespace game::core {
namespace {

namespace crypto = engine::crypto;

constexpr std::size_t kKeyBytes = SecurityPlayerPrefs::kKeySizeBits / 8;
constexpr std::size_t kBlockBytes = SecurityPlayerPrefs::kBlockSizeBits / 8;

// Strict: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        // The smallest code point that needs this many bytes. C0 80 decodes to 0, below 0x80, and
        // is refused as overlong.
        unsigned min = 0;
        unsigned code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            min = 0x80;
            code = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
            code = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
            code = lead & 0x07u;
        } else {
            return false;
        }
        // The remaining size counts the lead byte too, hence <=: with E2 82 at the end, 2 bytes
        // remain and 2 must follow the lead, so the text is refused before the loop reads past it.
        if (text.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

enum class Damage { None, NotBase64, DoesNotDecrypt, NotUtf8 };

const char* Describe(Damage damage) {
    switch (damage) {
        case Damage::NotBase64: return "is not Base64";
        case Damage::DoesNotDecrypt: return "does not decrypt";
        case Damage::NotUtf8: return "does not decrypt to UTF-8 text";
        case Damage::None: break;
    }
    return "is damaged";
}

// Sets damage on every path, so the caller can say which step failed.
std::optional<std::string> DecryptText(const crypto::Bytes& key, const crypto::Bytes& iv, std::string_view text,
                                       Damage& damage) {
    const std::optional<crypto::Bytes> cipher = crypto::Base64Decode(text);
    if (!cipher) {
        damage = Damage::NotBase64;
        return std::nullopt;
    }
    const std::optional<crypto::Bytes> plain = crypto::Aes256CbcDecrypt(key, iv, *cipher);
    if (!plain) {
        damage = Damage::DoesNotDecrypt;
        return std::nullopt;
    }
    std::string result = crypto::ToString(*plain);
    // A wrong key can by chance leave valid padding, so a successful decryption does not yet mean
    // readable text.
    if (!IsUtf8(result)) {
        damage = Damage::NotUtf8;
        return std::nullopt;
    }
    damage = Damage::None;
    return result;
}

void WarnDamaged(const std::string& key, std::string_view problem) {
    engine::log::Warn("protected entry '{}' {}; reading it as missing", key, problem);
}

// The whole text, nothing before or after the number.
template <typename Number>
std::optional<Number> ParseWhole(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Empty text fails here as well, which is how a missing entry turns into the default. So do
    // "12abc", " 12" and a number too large for the type.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

SecurityPlayerPrefs::SecurityPlayerPrefs(engine::PreferenceStore& store, const SecuritySettings& settings)
    : m_Store(store) {
    // Settings are checked before anything is derived from them; the throw means no object with
    // unusable keys ever exists.
    if (const std::string problem = CheckSecuritySettings(settings); !problem.empty())
        throw std::invalid_argument("security settings: " + problem);
    m_KeyNameSalt = crypto::Base64Encode(
        crypto::Pbkdf2HmacSha1(settings.keyNamePassPhrase, settings.salt, kIterations, kBlockBytes));
    // Key and IV are consecutive stretches of one derivation stream.
    const crypto::Bytes material = crypto::Pbkdf2HmacSha1(settings.cipherPassPhrase, settings.salt, kIterations,
                                                          kKeyBytes + kBlockBytes);
    // The order and lengths of this split must stay as they are, or entries already stored no
    // longer decrypt.
    m_Key.assign(material.begin(), material.begin() + kKeyBytes);
    m_Iv.assign(material.begin() + kKeyBytes, material.end());
}

std::string SecurityPlayerPrefs::MakeHash(std::string_view text) { return crypto::Md5Hex(text); }

std::string SecurityPlayerPrefs::Encrypt(std::string_view text) const {
    // Only a key or IV of the wrong size fails, and the constructor made both.
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
    return crypto::Base64Encode(crypto::Aes256CbcEncrypt(m_Key, m_Iv, crypto::ToBytes(text)).value());
}

// Gives only the decrypted text: the reason for a failure is dropped, nothing is logged, and a
// hash at the end is neither checked nor removed.
std::optional<std::string> SecurityPlayerPrefs::Decrypt(std::string_view text) const {
    Damage damage = Damage::None;
    return DecryptText(m_Key, m_Iv, text, damage);
}

// The same key must always give the same name, since lookups go by it. With another salt, existing
// entries would not be found.
std::string SecurityPlayerPrefs::EntryName(const std::string& key) const { return MakeHash(key + m_KeyNameSalt); }

bool SecurityPlayerPrefs::SetSecurityValue(const std::string& key, const std::string& value) {
    // Reading treats text that is not UTF-8 as damage, so such a value could never be read back.
    // Refusing it before the write keeps the older entry.
    if (!IsUtf8(value)) {
        engine::log::Error("protected entry '{}' not written: its value is not UTF-8 text", key);
        return false;
    }
    // The hash goes last and has a fixed length, so the reader can cut it off without a separator:
    // "5" is encrypted as 33 characters, the digit and 32 hex digits.
    m_Store.SetString(EntryName(key), Encrypt(value + MakeHash(value)));
    return true;
}

std::string SecurityPlayerPrefs::GetSecurityValue(const std::string& key) const {
    const std::string name = EntryName(key);
    // A missing entry is normal and gives empty text without a warning, unlike the damaged ones
    // below.
    if (!m_Store.HasKey(name)) return {};
    const std::string stored = m_Store.GetString(name, {});
    // Nothing here ever writes an empty or non-text entry.
    if (stored.empty()) {
        WarnDamaged(key, "is empty or not text");
        return {};
    }
    Damage damage = Damage::None;
    const std::optional<std::string> plain = DecryptText(m_Key, m_Iv, stored, damage);
    if (!plain) {
        WarnDamaged(key, Describe(damage));
        return {};
    }
    // Must come before the subtraction below, which would wrap around for shorter text. Text of
    // exactly the hash length passes and stands for an empty value.
    if (plain->size() < kHashLength) {
        WarnDamaged(key, "is too short to hold its hash");
        return {};
    }
    std::string value = plain->substr(0, plain->size() - kHashLength);
    if (MakeHash(value) != plain->substr(plain->size() - kHashLength)) {
        WarnDamaged(key, "fails its integrity check");
        return {};
    }
    return value;
}

// The result can be ignored, as decimal digits and a sign are always UTF-8.
void SecurityPlayerPrefs::SetInt(const std::string& key, int value) { SetSecurityValue(key, std::to_string(value)); }

void SecurityPlayerPrefs::SetLong(const std::string& key, std::int64_t value) {
    SetSecurityValue(key, std::to_string(value));
}

void SecurityPlayerPrefs::SetFloat(const std::string& key, float value) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // and it ignores the locale.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    SetSecurityValue(key, std::string(buffer, result.ptr));
}

bool SecurityPlayerPrefs::SetString(const std::string& key, const std::string& value) {
    return SetSecurityValue(key, value);
}

int SecurityPlayerPrefs::GetInt(const std::string& key, int defaultValue) const {
    // A number stored by SetLong that does not fit an int, such as 3000000000, gives the default
    // here but reads correctly through GetLong.
    return ParseWhole<int>(GetSecurityValue(key)).value_or(defaultValue);
}

std::int64_t SecurityPlayerPrefs::GetLong(const std::string& key, std::int64_t defaultValue) const {
    return ParseWhole<std::int64_t>(GetSecurityValue(key)).value_or(defaultValue);
}

float SecurityPlayerPrefs::GetFloat(const std::string& key, float defaultValue) const {
    return ParseWhole<float>(GetSecurityValue(key)).value_or(defaultValue);
}

std::string SecurityPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    std::string value = GetSecurityValue(key);
    // An entry holding an empty string cannot be told from a missing one here: it reads as the
    // default and HasKey is false, though HasStoredEntry is true.
    return value.empty() ? defaultValue : value;
}

bool SecurityPlayerPrefs::HasKey(const std::string& key) const { return !GetSecurityValue(key).empty(); }

bool SecurityPlayerPrefs::HasStoredEntry(const std::string& key) const { return m_Store.HasKey(EntryName(key)); }

std::filesystem::path SecurityPlayerPrefs::KeepAside(const std::string& key) const {
    return m_Store.SetAside(EntryName(key));
}

// Needs only the hashed name, so a damaged entry can be deleted too.
void SecurityPlayerPrefs::DeleteKey(const std::string& key) { m_Store.DeleteKey(EntryName(key)); }

// Passed on without any filter by name, so it is not limited to entries written through this
// class.
void SecurityPlayerPrefs::DeleteAll() { m_Store.DeleteAll(); }

bool SecurityPlayerPrefs::Save() { return m_Store.Save(); }

}  // namespace game::core
