#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace puzzle::io {

// Reads typed fields out of a JSON document, throwing ConfigError with the
// source and the field's path on anything missing or of the wrong type.
class JsonFields {
public:
    explicit JsonFields(std::string source) : m_Source(std::move(source)) {}

    const std::string& Source() const { return m_Source; }

    const nlohmann::json& Object(const nlohmann::json& value, const std::string& path) const;
    const nlohmann::json& Array(const nlohmann::json& parent, std::string_view field, const std::string& path) const;
    const nlohmann::json& ObjectField(const nlohmann::json& parent, std::string_view field,
                                      const std::string& path) const;
    int Int(const nlohmann::json& parent, std::string_view field, const std::string& path) const;
    int IntValue(const nlohmann::json& value, const std::string& path) const;
    long long Int64(const nlohmann::json& parent, std::string_view field, const std::string& path) const;
    float Float(const nlohmann::json& parent, std::string_view field, const std::string& path) const;
    float FloatValue(const nlohmann::json& value, const std::string& path) const;
    bool Bool(const nlohmann::json& parent, std::string_view field, const std::string& path) const;
    std::string String(const nlohmann::json& parent, std::string_view field, const std::string& path) const;
    // The field when present, else the fallback; present fields must still
    // have the right type.
    int IntOr(const nlohmann::json& parent, std::string_view field, const std::string& path, int fallback) const;
    float FloatOr(const nlohmann::json& parent, std::string_view field, const std::string& path, float fallback) const;
    std::string StringOr(const nlohmann::json& parent, std::string_view field, const std::string& path,
                         const std::string& fallback) const;
    bool Has(const nlohmann::json& parent, std::string_view field) const;

    // A field the game has a built-in default for (the struct member's own
    // value): missing, `value` keeps it and one warning names the file and
    // the field, so a file from an older or hand-edited build still runs;
    // present, it must have the right type and lie in [min, max] as above.
    void Read(const nlohmann::json& parent, std::string_view field, const std::string& path, int& value, int min,
              int max) const;
    void Read(const nlohmann::json& parent, std::string_view field, const std::string& path, long long& value,
              long long min, long long max) const;
    // std::int64_t is long on some platforms and long long on others.
    void Read(const nlohmann::json& parent, std::string_view field, const std::string& path, long& value, long long min,
              long long max) const;
    void Read(const nlohmann::json& parent, std::string_view field, const std::string& path, float& value, float min,
              float max) const;
    void Read(const nlohmann::json& parent, std::string_view field, const std::string& path, double& value, double min,
              double max) const;
    void Read(const nlohmann::json& parent, std::string_view field, const std::string& path, bool& value) const;
    void Read(const nlohmann::json& parent, std::string_view field, const std::string& path, std::string& value) const;
    // For a field read some other way (an object, a list, a colour): true
    // when present; false after the same warning when missing, and the
    // caller keeps its default.
    bool Present(const nlohmann::json& parent, std::string_view field, const std::string& path) const;

    // The same, also failing for a value outside [min, max]: every number of
    // a configuration has bounds no real setting comes near, so a value such
    // as 1e30 is an error naming its file and field instead of a wrapped or
    // overflowing number later on.
    int Int(const nlohmann::json& parent, std::string_view field, const std::string& path, int min, int max) const;
    int IntValue(const nlohmann::json& value, const std::string& path, int min, int max) const;
    int IntOr(const nlohmann::json& parent, std::string_view field, const std::string& path, int fallback, int min,
              int max) const;
    long long Int64(const nlohmann::json& parent, std::string_view field, const std::string& path, long long min,
                    long long max) const;
    float Float(const nlohmann::json& parent, std::string_view field, const std::string& path, float min,
                float max) const;
    float FloatValue(const nlohmann::json& value, const std::string& path, float min, float max) const;
    float FloatOr(const nlohmann::json& parent, std::string_view field, const std::string& path, float fallback,
                  float min, float max) const;

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const;

    static std::string Join(const std::string& path, std::string_view field);
    static std::string Index(const std::string& path, std::size_t index);

private:
    template <typename Number>
    Number InRange(Number value, const std::string& path, Number min, Number max) const;
    const nlohmann::json& Field(const nlohmann::json& parent, std::string_view field, const std::string& path) const;

    std::string m_Source;
};

// Parses a whole document, reporting syntax errors against the source.
nlohmann::json ParseJsonText(std::string_view text, const std::string& source);
// Reads and parses a file; a missing or unreadable file, or one larger than
// kMaxJsonFileBytes, is a ConfigError.
nlohmann::json ReadJsonFile(const std::string& path);
inline constexpr std::size_t kMaxJsonFileBytes = 16 << 20;

}  // namespace puzzle::io
