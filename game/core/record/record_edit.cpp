/*
 * Edits a record through its JSON form: the record is written to a document, each edit replaces
 * one value there, and the document is read back into a new record. Types are checked by that
 * final reading, not edit by edit. Edits apply in order, so a later one can reach into an object
 * set by an earlier one.
 */
#include "game/core/record/record_edit.h"

#include <set>

#include "game/core/record/record_json.h"

namespace game::core {

using nlohmann::json;

namespace {

// Values the record derives; written for readers, never read back.
const std::set<std::string>& ReadOnlyMembers() {
    static const std::set<std::string> names{"levelUser", "LevelName", "IsFullLive", "IsOutOfLive",
                                             "Delta",     "TimeShow",  "IsCountDone"};
    return names;
}

json::json_pointer PointerFor(const std::string& field) {
    std::string pointer;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = field.find('.', start);
        const std::string name = field.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (name.empty()) throw RecordEditError("'" + field + "' is not a field name");
        if (ReadOnlyMembers().count(name)) throw RecordEditError("'" + field + "' is derived and cannot be set");
        // Allowing only plain characters also keeps out "/" and "~", which have a special meaning
        // in a JSON pointer.
        for (char c : name) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
            if (!plain) throw RecordEditError("'" + field + "' is not a field name");
        }
        // "liveData.liveAmount" becomes "/liveData/liveAmount"; a number can name a list position,
        // as in "unlockedBall.0".
        pointer += "/" + name;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return json::json_pointer(pointer);
}

}  // namespace

void ApplyRecordEdits(PlayerSecret& record, const std::vector<std::string>& edits) {
    json doc = record;
    for (const std::string& edit : edits) {
        const std::size_t equals = edit.find('=');
        if (equals == std::string::npos) throw RecordEditError("'" + edit + "' is not FIELD=VALUE");
        const std::string field = edit.substr(0, equals);
        // Split at the first "=", so the value may contain more of them.
        const std::string text = edit.substr(equals + 1);
        const json::json_pointer at = PointerFor(field);
        if (!doc.contains(at)) throw RecordEditError("the record has no field '" + field + "'");
        // With exceptions off, text that is not JSON comes back as discarded. An unquoted 42 is a
        // number, so a text member needs "42" in quotes.
        json value = json::parse(text, nullptr, false);
        if (value.is_discarded()) value = text;  // plain text for a text member
        doc[at] = std::move(value);
    }
    try {
        PlayerSecret edited = doc.get<PlayerSecret>();
        record = std::move(edited);
    } catch (const std::exception& problem) {
        throw RecordEditError(std::string("the edited record does not read back: ") + problem.what());
    }
}

}  // namespace game::core
