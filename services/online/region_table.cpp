/*
 * Turns the region configuration, a JSON document, into a RegionTable and answers look-ups on it.
 * The builder checks entries as it goes and stops at the first bad one, so a caller gets a fully
 * checked table or an exception. Look-ups walk the regions in document order, which makes that
 * order part of the data.
 */
#include "services/online/region_table.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "puzzle/io/json_fields.h"

namespace services {

using puzzle::io::JsonFields;

namespace {

bool IsLowerCode(const std::string& code) {
    // Compares against the range a to z, not std::islower, so the locale cannot let other letters
    // through.
    return code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, hence the cast.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

}  // namespace

std::string RegionTable::RegionOf(const std::string& countryCode) const {
    if (countryCode.empty()) return {};
    const std::string code = Lower(countryCode);
    // With "de" listed by "gdpr" and then by "europe", "DE" gives "gdpr"; in the other order it
    // would give "europe".
    for (const Region& region : regions)
        if (region.countries.count(code)) return region.name;
    return {};
}

std::vector<std::string> RegionTable::CountryCodes() const {
    // The set drops the repeats that overlays bring and leaves the codes sorted.
    std::set<std::string> codes;
    for (const Region& region : regions)
        for (const auto& [code, name] : region.countries) codes.insert(code);
    return {codes.begin(), codes.end()};
}

RegionTable RegionTableFromJson(const engine::Json& document, const std::string& source) {
    const JsonFields f(source);
    f.Object(document, "");
    const engine::Json& list = f.Array(document, "regions", "");
    RegionTable table;
    std::map<std::string, std::string> placed;  // code -> the one non-overlay region
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = JsonFields::Index("regions", i);
        const engine::Json& item = f.Object(list[i], path);
        RegionTable::Region region;
        region.name = f.String(item, "name", path);
        if (region.name.empty()) f.Fail(JsonFields::Join(path, "name"), "must not be empty");
        region.overlay = f.Has(item, "overlay") && f.Bool(item, "overlay", path);
        const std::string countriesPath = JsonFields::Join(path, "countries");
        const engine::Json& countries = f.ObjectField(item, "countries", path);
        for (const auto& [code, name] : countries.items()) {
            const std::string at = JsonFields::Join(countriesPath, code);
            if (!IsLowerCode(code)) f.Fail(at, "must be a two-letter lower-case country code");
            // The type test comes first because get_ref throws its own exception on a value that
            // is not text.
            if (!name.is_string() || name.get_ref<const std::string&>().empty()) f.Fail(at, "must name the country");
            // Overlay countries stay out of `placed`: their check needs the regions after them
            // too, so it waits until the loop is done.
            if (!region.overlay) {
                // emplace keeps the earlier entry, so `it->second` names the region that claimed
                // the code first.
                const auto [it, isNew] = placed.emplace(code, region.name);
                if (!isNew) f.Fail(at, "already stands under \"" + it->second + "\"");
            }
            region.countries.emplace(code, name.get<std::string>());
        }
        table.regions.push_back(std::move(region));
    }
    // An overlay adds a property to countries the table already places.
    for (const RegionTable::Region& region : table.regions)
        if (region.overlay)
            for (const auto& [code, name] : region.countries)
                if (!placed.count(code)) f.Fail(region.name + "." + code, "is in no region besides the overlay");
    return table;
}

RegionTable LoadRegionTable(const std::string& assetsDir) {
    const std::string file = (std::filesystem::path(assetsDir) / "config" / "region_table.json").string();
    return RegionTableFromJson(puzzle::io::ReadJsonFile(file), file);
}

}  // namespace services
