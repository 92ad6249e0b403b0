/*
 * Turns the rating prompt's JSON text into a RatingSettings whose store address is either left at
 * its default or has passed the https check. LoadRatingSettings reads the whole file and leaves
 * the checks on its content to ParseRatingSettings.
 */
#include "meta/end_level/popup_rating_settings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/url_opener.h"
#include "puzzle/io/config_error.h"
#include "puzzle/io/json_fields.h"

namespace meta {

RatingSettings ParseRatingSettings(const std::string& text, const std::string& source) {
    const puzzle::io::JsonFields f(source);
    const auto root = puzzle::io::ParseJsonText(text, source);
    f.Object(root, "");
    RatingSettings settings;
    // Missing: no store page, and the rating popup opens nothing.
    f.Read(root, "storePageUrl", "", settings.storePageUrl);
    // The Has test lets a file without the key through; an address that is written down must pass
    // the check.
    if (f.Has(root, "storePageUrl") && !engine::IsSafeHttpsUrl(settings.storePageUrl))
        f.Fail("storePageUrl",
               "must be an https address without spaces (\"https://host/...\"), got \"" + settings.storePageUrl + "\"");
    return settings;
}

RatingSettings LoadRatingSettings(const std::string& configDir) {
    const std::filesystem::path path = std::filesystem::path(configDir) / RatingSettings::kFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw puzzle::io::ConfigError(path.string() + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    // Errors in the content name the bare file name, while the failure to open above gives the
    // full path.
    return ParseRatingSettings(text.str(), RatingSettings::kFileName);
}

}  // namespace meta
