/*
 * Maps a booster type to the three things kept about it: its configured entry, its counter in the
 * player's record and its analytics names. The type picks both a list and a position in it,
 * because boosters and skills sit in separate lists that share the indexes 0 to 2. None falls
 * through each lookup to a null, a -1 or an empty name, so callers test the result and not the
 * type.
 */
#include "meta/boosters/booster_stock.h"

#include "game/core/record/data_controller.h"
#include "game/core/record/player_secret.h"

namespace meta::boosters {

using game::core::TypeBooster;

bool IsSkill(TypeBooster type) {
    return type == TypeBooster::Shuffle || type == TypeBooster::Freeze || type == TypeBooster::Undo;
}

int EntryIndex(TypeBooster type) {
    switch (type) {
        case TypeBooster::AddTube:
        case TypeBooster::Shuffle: return 0;
        case TypeBooster::Clock:
        case TypeBooster::Freeze: return 1;
        case TypeBooster::Step:
        case TypeBooster::Undo: return 2;
        case TypeBooster::None: break;
    }
    return -1;
}

// For Freeze the index is 1 and the list is data.skill, so this returns the second skill. The
// range check also covers a configured list that is too short. The pointer aims into `data` and
// lasts only as long as that list is left unchanged.
const game::core::Booster* Entry(const game::core::BoosterData& data, TypeBooster type) {
    const int index = EntryIndex(type);
    const auto& list = IsSkill(type) ? data.skill : data.boosters;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

int* Stock(game::core::PlayerSecret& record, TypeBooster type) {
    switch (type) {
        case TypeBooster::AddTube: return &record.bossterAddTube;
        case TypeBooster::Clock: return &record.bossterTime;
        case TypeBooster::Step: return &record.bossterMove;
        case TypeBooster::Shuffle: return &record.skillShuffle;
        case TypeBooster::Freeze: return &record.skillFreeze;
        case TypeBooster::Undo: return &record.skillUndo;
        case TypeBooster::None: break;
    }
    return nullptr;
}

bool TakeOne(game::core::PlayerSecret& record, TypeBooster type) {
    int* stock = Stock(record, type);
    if (!stock || *stock <= 0) return false;
    *stock -= 1;
    // Reached only after the count has changed, so a refused take requests no save.
    game::core::RequestRecordSave();
    return true;
}

// Never null, so a caller can test the first character to see whether there is a name.
const char* UseEventName(TypeBooster type) {
    switch (type) {
        case TypeBooster::AddTube: return "UseAddTube";
        case TypeBooster::Clock: return "UseAddTime";
        case TypeBooster::Shuffle: return "UseShuffle";
        case TypeBooster::Freeze: return "UseFreeze";
        default: return "";
    }
}

const char* BuyEventName(TypeBooster type) {
    switch (type) {
        case TypeBooster::AddTube: return "BuyBooterAddTube";
        case TypeBooster::Clock: return "BuyBooterAddTime";
        case TypeBooster::Shuffle: return "BuyShuffle";
        case TypeBooster::Freeze: return "BuyFreeze";
        default: return "";
    }
}

}  // namespace meta::boosters
