/*
 * Turns JSON text into checked C++ values, with each failure raised as a ConfigError that names
 * the source and the place in the document. ReadJsonFile loads the text and ParseJsonText parses
 * it, while a PathTracker follows the parser's position. The getters of JsonFields then go through
 * Field, which finds the member, test its type and, in the bounded overloads, its range. The path
 * a getter receives is that of the parent; Join adds the field's name for the message. Read and
 * the getters with a fallback differ in that Read warns about a missing field.
 */
#include "puzzle/io/json_fields.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <type_traits>
#include <vector>

#include "puzzle/io/config_error.h"
#include "puzzle/log.h"

namespace puzzle::io {

using nlohmann::json;

// The document root has an empty path, so a top-level field gets no leading dot: "" and "a" give
// "a", then "a" and "b" give "a.b".
std::string JsonFields::Join(const std::string& path, std::string_view field) {
    return path.empty() ? std::string(field) : path + "." + std::string(field);
}

std::string JsonFields::Index(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// The one place where field errors are thrown. It does not return, so the code after a failed
// check may rely on the check having held.
void JsonFields::Fail(const std::string& path, const std::string& problem) const {
    throw ConfigError(m_Source + ": " + (path.empty() ? std::string("document") : path) + ": " + problem);
}

// Hands back the same reference it was given, so the check can wrap an expression, as in
// ObjectField.
const json& JsonFields::Object(const json& value, const std::string& path) const {
    if (!value.is_object()) {
        Fail(path, std::string("must be an object, got ") + value.type_name());
    }
    return value;
}

const json& JsonFields::Field(const json& parent, std::string_view field, const std::string& path) const {
    // Without this check a parent that is a list or a number would be reported as having a missing
    // field, since find simply reaches the end for it.
    Object(parent, path);
    const auto found = parent.find(field);
    if (found == parent.end()) {
        Fail(Join(path, field), "is missing");
    }
    // The reference points into the parent's document and is valid only as long as that document
    // is alive and unchanged.
    return *found;
}

const json& JsonFields::Array(const json& parent, std::string_view field, const std::string& path) const {
    const json& value = Field(parent, field, path);
    if (!value.is_array()) {
        Fail(Join(path, field), std::string("must be an array, got ") + value.type_name());
    }
    return value;
}

const json& JsonFields::ObjectField(const json& parent, std::string_view field, const std::string& path) const {
    return Object(Field(parent, field, path), Join(path, field));
}

namespace {

// A whole number in the 64-bit signed range; an unsigned one above it would
// otherwise wrap (2^64 - 1 read as -1).
bool FitsInt64(const json& value) {
    // The parser stores non-negative whole numbers as unsigned, so only those can lie above the
    // signed range.
    return !value.is_number_unsigned() ||
           value.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<long long>::max());
}

template <typename Number>
std::string Text(Number value) {
    // std::to_string prints floating-point numbers with six fixed decimals, which would show a
    // bound of 0.0000001 as 0.000000; a stream keeps it readable.
    if constexpr (std::is_floating_point_v<Number>) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else {
        return std::to_string(value);
    }
}

}  // namespace

template <typename Number>
Number JsonFields::InRange(Number value, const std::string& path, Number min, Number max) const {
    // Both bounds are allowed. Written as a negated test so that NaN, which fails every
    // comparison, is refused as well.
    if (!(value >= min && value <= max))
        Fail(path, "must be from " + Text(min) + " to " + Text(max) + ", got " + Text(value));
    return value;
}

int JsonFields::IntValue(const json& value, const std::string& path) const {
    // The type stored by the parser decides here: 3.0 is kept as a floating-point number and is
    // refused although its value is whole.
    if (!value.is_number_integer()) {
        Fail(path, std::string("must be an integer, got ") + (value.is_number() ? "a fraction" : value.type_name()));
    }
    // Must run before the conversion below: 2^64 - 1 would turn into -1 and then pass the 32-bit
    // test.
    if (!FitsInt64(value)) Fail(path, "is out of the 32-bit integer range");
    const auto wide = value.get<long long>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        Fail(path, "is out of the 32-bit integer range");
    }
    return static_cast<int>(wide);
}

int JsonFields::Int(const json& parent, std::string_view field, const std::string& path) const {
    return IntValue(Field(parent, field, path), Join(path, field));
}

long long JsonFields::Int64(const json& parent, std::string_view field, const std::string& path) const {
    const json& value = Field(parent, field, path);
    if (!value.is_number_integer()) {
        Fail(Join(path, field),
             std::string("must be an integer, got ") + (value.is_number() ? "a fraction" : value.type_name()));
    }
    if (!FitsInt64(value)) Fail(Join(path, field), "is out of the 64-bit integer range");
    return value.get<long long>();
}

// Whole numbers are accepted too. The value is read as a double first, so 1e39 can be refused
// before the cast to float, where a value out of range has no defined result.
float JsonFields::FloatValue(const json& value, const std::string& path) const {
    if (!value.is_number()) {
        Fail(path, std::string("must be a number, got ") + value.type_name());
    }
    const double wide = value.get<double>();
    if (!std::isfinite(wide) || std::abs(wide) > std::numeric_limits<float>::max())
        Fail(path, "is too large for a 32-bit number");
    return static_cast<float>(wide);
}

// The unbounded overload runs first, so type and width errors are reported ahead of a value
// outside [min, max].
int JsonFields::Int(const json& parent, std::string_view field, const std::string& path, int min, int max) const {
    return InRange(Int(parent, field, path), Join(path, field), min, max);
}

int JsonFields::IntValue(const json& value, const std::string& path, int min, int max) const {
    return InRange(IntValue(value, path), path, min, max);
}

// The fallback is returned as it is, without a test against min and max.
int JsonFields::IntOr(const json& parent, std::string_view field, const std::string& path, int fallback, int min,
                      int max) const {
    return Has(parent, field) ? Int(parent, field, path, min, max) : fallback;
}

long long JsonFields::Int64(const json& parent, std::string_view field, const std::string& path, long long min,
                            long long max) const {
    return InRange(Int64(parent, field, path), Join(path, field), min, max);
}

float JsonFields::Float(const json& parent, std::string_view field, const std::string& path, float min,
                        float max) const {
    return InRange(Float(parent, field, path), Join(path, field), min, max);
}

float JsonFields::FloatValue(const json& value, const std::string& path, float min, float max) const {
    return InRange(FloatValue(value, path), path, min, max);
}

float JsonFields::FloatOr(const json& parent, std::string_view field, const std::string& path, float fallback,
                          float min, float max) const {
    return Has(parent, field) ? Float(parent, field, path, min, max) : fallback;
}

float JsonFields::Float(const json& parent, std::string_view field, const std::string& path) const {
    return FloatValue(Field(parent, field, path), Join(path, field));
}

bool JsonFields::Bool(const json& parent, std::string_view field, const std::string& path) const {
    const json& value = Field(parent, field, path);
    if (!value.is_boolean()) {
        Fail(Join(path, field), std::string("must be true or false, got ") + value.type_name());
    }
    return value.get<bool>();
}

std::string JsonFields::String(const json& parent, std::string_view field, const std::string& path) const {
    const json& value = Field(parent, field, path);
    if (!value.is_string()) {
        Fail(Join(path, field), std::string("must be a string, got ") + value.type_name());
    }
    return value.get<std::string>();
}

// A field set to null counts as present and then fails the type check of its getter. A parent that
// is not an object has no fields, so the getters with a fallback return that fallback for it.
bool JsonFields::Has(const json& parent, std::string_view field) const {
    return parent.is_object() && parent.contains(field);
}

int JsonFields::IntOr(const json& parent, std::string_view field, const std::string& path, int fallback) const {
    return Has(parent, field) ? Int(parent, field, path) : fallback;
}

float JsonFields::FloatOr(const json& parent, std::string_view field, const std::string& path, float fallback) const {
    return Has(parent, field) ? Float(parent, field, path) : fallback;
}

std::string JsonFields::StringOr(const json& parent, std::string_view field, const std::string& path,
                                 const std::string& fallback) const {
    return Has(parent, field) ? String(parent, field, path) : fallback;
}

bool JsonFields::Present(const json& parent, std::string_view field, const std::string& path) const {
    // Has alone would answer false for a parent of the wrong type, and the error would pass as a
    // missing field with a default.
    Object(parent, path);
    if (Has(parent, field)) return true;
    Log::Warning(m_Source + ": " + Join(path, field) + ": is missing, the built-in default is used");
    return false;
}

// The assignment comes after all checks, so a field that throws leaves the caller's value as it
// was. With bounds 1 to 10, a 12 throws and is not clamped to 10.
void JsonFields::Read(const json& parent, std::string_view field, const std::string& path, int& value, int min,
                      int max) const {
    if (Present(parent, field, path)) value = Int(parent, field, path, min, max);
}

void JsonFields::Read(const json& parent, std::string_view field, const std::string& path, long long& value,
                      long long min, long long max) const {
    if (Present(parent, field, path)) value = Int64(parent, field, path, min, max);
}

void JsonFields::Read(const json& parent, std::string_view field, const std::string& path, long& value, long long min,
                      long long max) const {
    using Limits = std::numeric_limits<long>;
    // The bounds are narrowed to what long can hold, so the cast loses nothing. Where long has 32
    // bits, a max of 5000000000 becomes 2147483647, and a larger number is an error.
    if (Present(parent, field, path))
        value = static_cast<long>(Int64(parent, field, path, std::max<long long>(min, Limits::min()),
                                        std::min<long long>(max, Limits::max())));
}

void JsonFields::Read(const json& parent, std::string_view field, const std::string& path, float& value, float min,
                      float max) const {
    if (Present(parent, field, path)) value = Float(parent, field, path, min, max);
}

void JsonFields::Read(const json& parent, std::string_view field, const std::string& path, double& value, double min,
                      double max) const {
    // The number passes through float, so the bounds are cast too; a value equal to its bound,
    // such as 0.1 against a max of 0.1, then rounds the same way and is accepted.
    if (Present(parent, field, path))
        value = Float(parent, field, path, static_cast<float>(min), static_cast<float>(max));
}

void JsonFields::Read(const json& parent, std::string_view field, const std::string& path, bool& value) const {
    if (Present(parent, field, path)) value = Bool(parent, field, path);
}

void JsonFields::Read(const json& parent, std::string_view field, const std::string& path, std::string& value) const {
    if (Present(parent, field, path)) value = String(parent, field, path);
}

namespace {

// Where the parser is in the document, as a field path ("a.b[2].c"), so that
// a number no type can hold is reported against its field.
class PathTracker {
public:
    // The parser calls this for each event as it goes through the text. Each open object or array
    // has one frame, innermost last, which makes the depth argument unnecessary.
    bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start: m_Frames.push_back({false, 0, {}}); break;
            case json::parse_event_t::array_start: m_Frames.push_back({true, 0, {}}); break;
            case json::parse_event_t::key:
                // The key stays in the frame until the next one replaces it, so it names the field
                // whose value is being parsed.
                if (!m_Frames.empty() && parsed.is_string()) m_Frames.back().key = parsed.get<std::string>();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!m_Frames.empty()) m_Frames.pop_back();
                // The closed container was itself a value of the frame around it, so the advance
                // has to follow the pop; done earlier, it would count in the wrong frame.
                Advance();
                break;
            case json::parse_event_t::value: Advance(); break;
        }
        // True tells the parser to keep the value; false would drop it from the result.
        return true;
    }

    // Builds the path from the outermost frame inwards: an object at key "a", an array at index 2
    // and an object at key "c" give "a", "a[2]" and then "a[2].c".
    std::string Path() const {
        std::string path;
        for (const Frame& frame : m_Frames)
            path = frame.array ? JsonFields::Index(path, frame.index) : JsonFields::Join(path, frame.key);
        return path;
    }

private:
    // An array frame uses only the index, an object frame only the key.
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
    };
    // The index is that of the element about to be parsed: after two finished elements it is 2, so
    // a failure in the third is reported as [2].
    void Advance() {
        if (!m_Frames.empty() && m_Frames.back().array) ++m_Frames.back().index;
    }
    std::vector<Frame> m_Frames;
};

}  // namespace

json ParseJsonText(std::string_view text, const std::string& source) {
    PathTracker tracker;
    try {
        // The parser takes its callback by value. Without std::ref it would fill a copy, and the
        // tracker read in the handler below would still be empty.
        return json::parse(text, std::ref(tracker));
    } catch (const json::parse_error& error) {
        throw ConfigError(source + ": not valid JSON (" + error.what() + ")");
    } catch (const json::out_of_range& error) {
        // A number beyond any type, such as 1e400.
        const std::string path = tracker.Path();
        throw ConfigError(source + ": " + (path.empty() ? std::string("document") : path) +
                          ": is a number too large to read (" + error.what() + ")");
    } catch (const json::exception& error) {
        // The common base class of the library's errors, so it has to come after the two specific
        // handlers.
        throw ConfigError(source + ": not valid JSON (" + error.what() + ")");
    }
}

json ReadJsonFile(const std::string& path) {
    // Binary mode keeps line ends untranslated, so the size measured below matches the bytes read.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ConfigError(path + ": cannot be opened");
    }
    // The size is taken from the end position before any content is read, so an oversized file is
    // refused without loading it. A file of exactly 16 MiB still passes.
    in.seekg(0, std::ios::end);
    if (const auto size = in.tellg(); size > static_cast<std::streamoff>(kMaxJsonFileBytes)) {
        throw ConfigError(path + ": is larger than the " + std::to_string(kMaxJsonFileBytes >> 20) +
                          " MiB a file may be");
    }
    // Back to the start, as the copy below reads from the current position.
    in.seekg(0);
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJsonText(text.str(), path);
}

}  // namespace puzzle::io
