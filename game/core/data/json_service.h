#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/util/json.h"

namespace game::core {

namespace json_detail {
// Log lines name the type only: the text may be the player's protected record.
void WarnNotJson(const std::type_info& type);
void WarnWrongShape(const std::type_info& type, const std::exception& problem);
void ErrorNotWritable(const std::type_info& type);
}  // namespace json_detail

// Objects to JSON text and back. A type joins in by providing to_json and
// from_json next to it (found by argument-dependent lookup). Neither direction
// throws: stored text is outside input and may be anything.
class IJsonService {
public:
    virtual ~IJsonService() = default;

    // Empty text when the object cannot be written (a string member that is
    // not UTF-8); the reason is logged.
    template <typename T>
    std::string ToJson(const T& object) const {
        std::optional<std::string> text;
        try {
            const engine::Json value = object;
            text = Write(value);
        } catch (const std::exception&) {
            text.reset();
        }
        if (!text) {
            json_detail::ErrorNotWritable(typeid(T));
            return {};
        }
        return std::move(*text);
    }

    // Absent, with a warning naming T, when the text is not one JSON document
    // or does not describe a T.
    template <typename T>
    std::optional<T> FromJson(std::string_view text) const {
        std::optional<engine::Json> value = Read(text);
        if (!value) {
            json_detail::WarnNotJson(typeid(T));
            return std::nullopt;
        }
        try {
            return value->template get<T>();
        } catch (const std::exception& problem) {
            json_detail::WarnWrongShape(typeid(T), problem);
            return std::nullopt;
        }
    }

protected:
    // Absent when the document cannot be written as text.
    virtual std::optional<std::string> Write(const engine::Json& value) const = 0;
    // Absent unless the whole text is one JSON document.
    virtual std::optional<engine::Json> Read(std::string_view text) const = 0;
};

// Compact JSON text through nlohmann/json.
class JsonService final : public IJsonService {
protected:
    std::optional<std::string> Write(const engine::Json& value) const override;
    std::optional<engine::Json> Read(std::string_view text) const override;
};

}  // namespace game::core
