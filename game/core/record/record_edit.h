#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/record/player_secret.h"

namespace game::core {

// A refused edit: unknown or read-only field, or a value of the wrong type.
class RecordEditError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Applies FIELD=VALUE edits (support and tests): FIELD is a member of the
// record's JSON form, dotted for nested members ("liveData.liveAmount");
// VALUE is JSON, or plain text for a text member. Either every edit applies
// or none does.
void ApplyRecordEdits(PlayerSecret& record, const std::vector<std::string>& edits);

}  // namespace game::core
