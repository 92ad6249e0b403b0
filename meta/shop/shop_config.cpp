/*
 * Turns the shop's JSON settings into a ShopConfig. LoadShopConfig reads the file and passes its
 * text to ParseShopConfig, which starts from the struct's defaults and lets the fields present in
 * the JSON replace them. A bad value ends the parse, so the caller gets either a checked
 * configuration or an exception.
 */
#include "meta/shop/shop_config.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "puzzle/io/config_error.h"
#include "puzzle/io/json_fields.h"

namespace meta {

namespace {

using puzzle::io::JsonFields;

void PositiveCoins(const JsonFields& f, const nlohmann::json& root, const char* field, long long& coins) {
    // A missing field keeps its default; 0 or a negative number is refused.
    if (!f.Present(root, field, "")) return;
    coins = f.Int64(root, field, "");
    if (coins <= 0) f.Fail(field, "must be a positive number of coins, got " + std::to_string(coins));
}

void Seconds(const JsonFields& f, const nlohmann::json& root, const char* field, bool allowZero, float& seconds) {
    if (!f.Present(root, field, "")) return;
    seconds = f.Float(root, field, "");
    // The free gift's wait is the one time that may not be zero; a negative value such as -1 is
    // refused for all of them.
    if (seconds < 0 || (!allowZero && seconds == 0))
        f.Fail(field, std::string("must be ") + (allowZero ? "zero or more" : "more than zero") + " seconds");
}

}  // namespace

ShopConfig ParseShopConfig(const std::string& text, const std::string& source) {
    const JsonFields f(source);
    const auto root = puzzle::io::ParseJsonText(text, source);
    // The reads below need an object at the root; an empty one is valid and gives all the
    // defaults.
    f.Object(root, "");
    ShopConfig c;
    PositiveCoins(f, root, "freeGiftCoins", c.freeGiftCoins);
    Seconds(f, root, "freeGiftWaitSeconds", false, c.freeGiftWaitSeconds);
    PositiveCoins(f, root, "adOfferCoins", c.adOfferCoins);
    Seconds(f, root, "adOfferCooldownSeconds", true, c.adOfferCooldownSeconds);
    PositiveCoins(f, root, "bonusAdCoins", c.bonusAdCoins);
    Seconds(f, root, "bonusAdCooldownSeconds", true, c.bonusAdCooldownSeconds);
    Seconds(f, root, "cardMoveSeconds", true, c.cardMoveSeconds);
    Seconds(f, root, "cardDelayOpenSeconds", true, c.cardDelayOpenSeconds);
    Seconds(f, root, "cardOpenSeconds", true, c.cardOpenSeconds);
    return c;
}

ShopConfig LoadShopConfig(const std::string& configDir) {
    const std::filesystem::path path = std::filesystem::path(configDir) / ShopConfig::kFileName;
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened is an error; defaults fill in for missing fields, not for a
    // missing file.
    if (!in) throw puzzle::io::ConfigError(path.string() + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseShopConfig(text.str(), ShopConfig::kFileName);
}

}  // namespace meta
