#include "game/core/data/json_service.h"

#include "engine/core/log.h"
#include "game/core/registry/type_name.h"

namespace game::core {
namespace {

// The library's own conversion messages name keys and JSON types, never
// values; a parse error's message quotes the text it stopped at, and a
// message from a type's own from_json may quote anything.
std::string SafeReason(const std::exception& problem) {
    const auto* library = dynamic_cast<const engine::Json::exception*>(&problem);
    if (!library || dynamic_cast<const engine::Json::parse_error*>(&problem)) return "the conversion failed";
    return library->what();
}

}  // namespace

namespace json_detail {

void WarnNotJson(const std::type_info& type) {
    engine::log::Warn("JSON text for {} is not a JSON document; reading nothing", TypeName(type));
}

void WarnWrongShape(const std::type_info& type, const std::exception& problem) {
    engine::log::Warn("JSON text does not describe a {}: {}", TypeName(type), SafeReason(problem));
}

void ErrorNotWritable(const std::type_info& type) {
    engine::log::Error("a {} cannot be written as JSON text (a string that is not UTF-8?)", TypeName(type));
}

}  // namespace json_detail

std::optional<std::string> JsonService::Write(const engine::Json& value) const {
    try {
        return value.dump();
    } catch (const engine::Json::exception&) {
        return std::nullopt;
    }
}

std::optional<engine::Json> JsonService::Read(std::string_view text) const {
    engine::Json value = engine::Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace game::core
