/*
 * Converts the player record and its parts to and from JSON. The writers nest: the record writes
 * its lives, and the lives write their countdowns. Reading goes through Members, which checks the
 * type of a member, leaves an absent one at its default and throws std::runtime_error on a wrong
 * one. Values worked out from other members are written too, but the readers do not look at them.
 * A stored member has to be spelled the same in its type's writer and reader, and a new one needs
 * a line in both.
 */
#include "game/core/record/record_json.h"

#include <limits>
#include <stdexcept>

#include "puzzle/io/level_json.h"

namespace game::core {

using nlohmann::json;

namespace {

// Does not return, so callers can convert the value right after the check. The message names the
// member, as in "member 'level' must be a whole number".
[[noreturn]] void WrongType(const char* member, const char* expected) {
    throw std::runtime_error(std::string("member '") + member + "' must be " + expected);
}

// Reads one member when present; absent members keep their defaults.
class Members {
public:
    // Only a reference is kept, so the JSON object has to outlive this reader. Lists, text and
    // null are refused here, before any lookup.
    explicit Members(const json& object) : m_Object(object) {
        if (!object.is_object()) throw std::runtime_error("a record must be a JSON object");
    }

    // A null pointer means the key is absent. A key whose stored value is JSON null still gives a
    // pointer, and the caller decides what that means.
    const json* Find(const char* member) const {
        const auto it = m_Object.find(member);
        return it == m_Object.end() ? nullptr : &*it;
    }

    void Read(const char* member, bool& out) const {
        if (const json* v = Find(member)) {
            if (!v->is_boolean()) WrongType(member, "true or false");
            out = v->get<bool>();
        }
    }
    void Read(const char* member, int& out) const {
        if (const json* v = Find(member)) out = Int32(*v, member);
    }
    void Read(const char* member, std::int64_t& out) const {
        if (const json* v = Find(member)) {
            // 5.0 is refused as well, since the library holds it as floating point.
            if (!v->is_number_integer()) WrongType(member, "a whole number");
            // Parsed non-negative numbers are held unsigned, so one above the signed maximum, such
            // as 9223372036854775808, would not survive the conversion below.
            if (v->is_number_unsigned() && v->get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max())
                WrongType(member, "a 64-bit whole number");
            out = v->get<std::int64_t>();
        }
    }
    void Read(const char* member, float& out) const {
        if (const json* v = Find(member)) {
            // Whole numbers pass too, so a stored 1 reads as 1.0f.
            if (!v->is_number()) WrongType(member, "a number");
            out = v->get<float>();
        }
    }
    // A null string member reads as empty text.
    void Read(const char* member, std::string& out) const {
        if (const json* v = Find(member)) {
            if (v->is_null()) {
                out.clear();
            } else {
                if (!v->is_string()) WrongType(member, "text");
                out = v->get<std::string>();
            }
        }
    }
    // There are three outcomes: an absent key leaves out as it was, null empties it, and anything
    // else has to read as a T.
    template <typename T>
    void Read(const char* member, std::optional<T>& out) const {
        if (const json* v = Find(member)) {
            if (v->is_null()) {
                out.reset();
            } else {
                // Filled apart from out, so a value that throws halfway leaves out unchanged.
                T value{};
                ReadValue(*v, member, value);
                out = std::move(value);
            }
        }
    }
    // For members that are not optional. Null is handed to the value's own reader instead of
    // meaning "empty", so a null date-time is refused.
    template <typename T>
    void ReadObject(const char* member, T& out) const {
        if (const json* v = Find(member)) ReadValue(*v, member, out);
    }

    static int Int32(const json& v, const char* member) {
        if (!v.is_number_integer()) WrongType(member, "a whole number");
        // The test follows the way the library holds the number, so signed and unsigned are not
        // mixed. 3000000000 is held unsigned and exceeds 2147483647; -3000000000 is held signed
        // and falls below -2147483648. Both are refused before the narrowing cast.
        if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                   : (v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                      v.get<std::int64_t>() > std::numeric_limits<int>::max()))
            WrongType(member, "a 32-bit whole number");
        return static_cast<int>(v.get<std::int64_t>());
    }

private:
    // The ReadValue overloads are picked by the type being filled; types without one of their own
    // here fall to the template at the end.
    static void ReadValue(const json& v, const char* member, bool& out) {
        if (!v.is_boolean()) WrongType(member, "true or false");
        out = v.get<bool>();
    }
    static void ReadValue(const json& v, const char*, std::string& out) {
        if (!v.is_string()) throw std::runtime_error("expected text");
        out = v.get<std::string>();
    }
    static void ReadValue(const json& v, const char* member, std::vector<int>& out) {
        if (!v.is_array()) WrongType(member, "a list");
        out.clear();
        // One bad element refuses the whole list, and the message names the list's member, not the
        // position.
        for (const json& item : v) out.push_back(Int32(item, member));
    }
    static void ReadValue(const json& v, const char* member, std::vector<ThemeType>& out) {
        if (!v.is_array()) WrongType(member, "a list");
        out.clear();
        for (const json& item : v) out.push_back(static_cast<ThemeType>(Int32(item, member)));
    }
    static void ReadValue(const json& v, const char* member, std::vector<HintSkillData>& out) {
        if (!v.is_array()) WrongType(member, "a list");
        out.clear();
        // Uses the HintSkillData reader below, so an entry without an amount reads as 0.
        for (const json& item : v) out.push_back(item.get<HintSkillData>());
    }
    static void ReadValue(const json& v, const char*, puzzle::LevelData& out) {
        out = puzzle::io::ReadLevel(v, puzzle::io::JsonFields("stored record"), "lastLevelHintData");
    }
    // Takes the types that have their own from_json, such as LiveData, TimeCountDown and DateTime.
    // Where a plain overload above fits equally well, the language prefers it to this template.
    template <typename T>
    static void ReadValue(const json& v, const char*, T& out) {
        from_json(v, out);
    }

    const json& m_Object;
};

// No value is written as null instead of dropping the key, which keeps the field present for
// record edits and reads back as an empty optional. An empty list is written as [] and so stays
// distinct from no list.
template <typename T>
json Nullable(const std::optional<T>& value) {
    return value ? json(*value) : json(nullptr);
}

// Themes are stored as their enum numbers, so renumbering ThemeType would change the meaning of
// stored records.
json ThemeList(const std::optional<std::vector<ThemeType>>& themes) {
    if (!themes) return nullptr;
    json out = json::array();
    for (ThemeType theme : *themes) out.push_back(static_cast<int>(theme));
    return out;
}

}  // namespace

void to_json(json& out, const DateTime& value) { out = value.ToIso8601(); }

void from_json(const json& in, DateTime& value) {
    if (!in.is_string()) throw std::runtime_error("a date-time must be ISO 8601 text");
    const auto parsed = DateTime::ParseIso8601(in.get<std::string>());
    if (!parsed) throw std::runtime_error("a date-time is not ISO 8601");
    // Assigned only after a successful parse; a refused text leaves the earlier value in place.
    value = *parsed;
}

// The last three entries depend on the moment of writing. Only timeDone and isCountLoop are needed
// to restore the countdown.
void to_json(json& out, const TimeCountDown& value) {
    out = json{{"timeDone", value.timeDone},
               {"isCountLoop", value.isCountLoop},
               {"Delta", FormatTimeSpan(value.Delta())},
               {"TimeShow", value.TimeShow()},
               {"IsCountDone", value.IsCountDone()}};
}

void from_json(const json& in, TimeCountDown& value) {
    const Members m(in);
    m.ReadObject("timeDone", value.timeDone);
    m.Read("isCountLoop", value.isCountLoop);
}

// IsFullLive compares with the configured maximum, so writing a record that has lives needs the
// shared configuration to be available.
void to_json(json& out, const LiveData& value) {
    out = json{{"liveAmount", value.liveAmount},
               {"isInfinite", value.isInfinite},
               {"isIngame", value.isIngame},
               {"countDownLive", Nullable(value.countDownLive)},
               {"countDownInfinite", Nullable(value.countDownInfinite)},
               {"IsFullLive", value.IsFullLive()},
               {"IsOutOfLive", value.IsOutOfLive()}};
}

void from_json(const json& in, LiveData& value) {
    const Members m(in);
    m.Read("liveAmount", value.liveAmount);
    m.Read("isInfinite", value.isInfinite);
    m.Read("isIngame", value.isIngame);
    // Null or absent leaves the countdown empty in a fresh LiveData, which then makes one on first
    // use.
    m.Read("countDownLive", value.countDownLive);
    m.Read("countDownInfinite", value.countDownInfinite);
}

void to_json(json& out, const HintSkillData& value) {
    out = json{{"skillType", static_cast<int>(value.skillType)}, {"amount", value.amount}};
}

void from_json(const json& in, HintSkillData& value) {
    const Members m(in);
    if (const json* type = m.Find("skillType"))
        value.skillType = static_cast<HintSkillType>(Members::Int32(*type, "skillType"));
    m.Read("amount", value.amount);
}

void to_json(json& out, const PlayerSecret& r) {
    // Starts from an empty object, so nothing that out held before remains. The library's default
    // object sorts its keys, so the order of these lines does not show in the stored text.
    out = json::object();
    out["lastVersion"] = Nullable(r.lastVersion);
    out["money"] = r.money;
    out["level"] = r.level;
    out["highestLevel"] = r.highestLevel;
    out["isAddOneTube"] = r.isAddOneTube;
    out["currentBallType"] = r.currentBallType;
    out["currentTubeType"] = r.currentTubeType;
    out["currentThemeType"] = static_cast<int>(r.currentThemeType);
    out["unlockedBall"] = Nullable(r.unlockedBall);
    out["unlockedTube"] = Nullable(r.unlockedTube);
    out["unlockedTheme"] = ThemeList(r.unlockedTheme);
    out["haveAlreadyRate"] = r.haveAlreadyRate;
    out["levelShowRate"] = Nullable(r.levelShowRate);
    out["isSoundOn"] = r.isSoundOn;
    out["isHapticFeedback"] = r.isHapticFeedback;
    out["isSetSoundDefault"] = r.isSetSoundDefault;
    out["isSetHapticDefault"] = r.isSetHapticDefault;
    // Null has to survive storage here: it means the player has not chosen, and writing false
    // would turn the default into a choice.
    out["isColorSymbols"] = Nullable(r.isColorSymbols);
    out["giftProgressValue"] = r.giftProgressValue;
    out["listHintSkill"] = Nullable(r.listHintSkill);
    // The level has its own writer and does not go through Nullable; the reading side likewise
    // hands it to ReadLevel.
    out["lastLevelHintData"] = r.lastLevelHintData ? puzzle::io::ToJson(*r.lastLevelHintData) : json(nullptr);
    out["lastLevelHint"] = r.lastLevelHint;
    out["liveData"] = Nullable(r.liveData);
    out["lastTimeShowATTPopup"] = r.lastTimeShowATTPopup;
    out["interCount"] = r.interCount;
    out["rewardCount"] = r.rewardCount;
    out["isShowATT"] = r.isShowATT;
    out["launchCount"] = r.launchCount;
    out["showAttPopupCount"] = r.showAttPopupCount;
    out["curentLives"] = r.curentLives;
    out["oldTimeLives"] = Nullable(r.oldTimeLives);
    out["endTimeFreeLives"] = Nullable(r.endTimeFreeLives);
    out["bossterMove"] = r.bossterMove;
    out["bossterTime"] = r.bossterTime;
    out["bossterAddTube"] = r.bossterAddTube;
    out["skillShuffle"] = r.skillShuffle;
    out["skillFreeze"] = r.skillFreeze;
    out["skillUndo"] = r.skillUndo;
    out["numberTutShuffle"] = r.numberTutShuffle;
    out["playerLbID"] = r.playerLbID;
    out["playerLbName"] = r.playerLbName;
    out["playerLbCountry"] = Nullable(r.playerLbCountry);
    out["numberInterShow"] = r.numberInterShow;
    out["currentInterShowDate"] = r.currentInterShowDate;
    out["isReducedMotion"] = r.isReducedMotion;
    out["isSetReducedMotionDefault"] = r.isSetReducedMotionDefault;
    out["pourSpeed"] = r.pourSpeed;
    // Derived from level for readers of the JSON. Record edits refuse both names, and from_json
    // ignores them.
    out["levelUser"] = r.levelUser();
    out["LevelName"] = r.LevelName();
}

void from_json(const json& in, PlayerSecret& r) {
    // Into a fresh record, swapped in only when every member read well.
    PlayerSecret read;
    // Throws for anything but an object, before a member is read.
    const Members m(in);
    m.Read("lastVersion", read.lastVersion);
    m.Read("money", read.money);
    m.Read("level", read.level);
    m.Read("highestLevel", read.highestLevel);
    m.Read("isAddOneTube", read.isAddOneTube);
    m.Read("currentBallType", read.currentBallType);
    m.Read("currentTubeType", read.currentTubeType);
    // Enums are read as 32-bit whole numbers and then cast, since Read has no overload for them.
    if (const json* theme = m.Find("currentThemeType"))
        read.currentThemeType = static_cast<ThemeType>(Members::Int32(*theme, "currentThemeType"));
    m.Read("unlockedBall", read.unlockedBall);
    m.Read("unlockedTube", read.unlockedTube);
    m.Read("unlockedTheme", read.unlockedTheme);
    m.Read("haveAlreadyRate", read.haveAlreadyRate);
    m.Read("levelShowRate", read.levelShowRate);
    m.Read("isSoundOn", read.isSoundOn);
    m.Read("isHapticFeedback", read.isHapticFeedback);
    m.Read("isSetSoundDefault", read.isSetSoundDefault);
    m.Read("isSetHapticDefault", read.isSetHapticDefault);
    m.Read("isColorSymbols", read.isColorSymbols);
    m.Read("giftProgressValue", read.giftProgressValue);
    m.Read("listHintSkill", read.listHintSkill);
    m.Read("lastLevelHintData", read.lastLevelHintData);
    m.Read("lastLevelHint", read.lastLevelHint);
    m.Read("liveData", read.liveData);
    // An absent date keeps the zero date, while null or text that is not a date-time fails the
    // whole read.
    m.ReadObject("lastTimeShowATTPopup", read.lastTimeShowATTPopup);
    m.Read("interCount", read.interCount);
    m.Read("rewardCount", read.rewardCount);
    m.Read("isShowATT", read.isShowATT);
    m.Read("launchCount", read.launchCount);
    m.Read("showAttPopupCount", read.showAttPopupCount);
    m.Read("curentLives", read.curentLives);
    m.Read("oldTimeLives", read.oldTimeLives);
    m.Read("endTimeFreeLives", read.endTimeFreeLives);
    m.Read("bossterMove", read.bossterMove);
    m.Read("bossterTime", read.bossterTime);
    m.Read("bossterAddTube", read.bossterAddTube);
    m.Read("skillShuffle", read.skillShuffle);
    m.Read("skillFreeze", read.skillFreeze);
    m.Read("skillUndo", read.skillUndo);
    m.Read("numberTutShuffle", read.numberTutShuffle);
    m.Read("playerLbID", read.playerLbID);
    m.Read("playerLbName", read.playerLbName);
    m.Read("playerLbCountry", read.playerLbCountry);
    m.Read("numberInterShow", read.numberInterShow);
    m.ReadObject("currentInterShowDate", read.currentInterShowDate);
    m.Read("isReducedMotion", read.isReducedMotion);
    m.Read("isSetReducedMotionDefault", read.isSetReducedMotionDefault);
    // Accepts any number at this point; AfterInit later puts a speed that is not offered back to
    // the first one.
    m.Read("pourSpeed", read.pourSpeed);
    // Replaces the whole record, so a member absent from the JSON ends at its default and not at
    // the value r had before.
    r = std::move(read);
}

}  // namespace game::core
