#include "meta/shop/shop_config.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "puzzle/io/config_error.h"
#include "puzzle/io/json_fields.h"

namespace meta {

namespace {

using puzzle::io::JsonFields;

long long PositiveCoins(const JsonFields& f, const nlohmann::json& root, const char* field) {
    const long long coins = f.Int64(root, field, "");
    if (coins <= 0) f.Fail(field, "must be a positive number of coins, got " + std::to_string(coins));
    return coins;
}

float Seconds(const JsonFields& f, const nlohmann::json& root, const char* field, bool allowZero) {
    const float seconds = f.Float(root, field, "");
    if (seconds < 0 || (!allowZero && seconds == 0))
        f.Fail(field, std::string("must be ") + (allowZero ? "zero or more" : "more than zero") + " seconds");
    return seconds;
}

}  // namespace

ShopConfig ParseShopConfig(const std::string& text, const std::string& source) {
    const JsonFields f(source);
    const auto root = puzzle::io::ParseJsonText(text, source);
    f.Object(root, "");
    ShopConfig c;
    c.freeGiftCoins = PositiveCoins(f, root, "freeGiftCoins");
    c.freeGiftWaitSeconds = Seconds(f, root, "freeGiftWaitSeconds", false);
    c.adOfferCoins = PositiveCoins(f, root, "adOfferCoins");
    c.adOfferCooldownSeconds = Seconds(f, root, "adOfferCooldownSeconds", true);
    c.bonusAdCoins = PositiveCoins(f, root, "bonusAdCoins");
    c.bonusAdCooldownSeconds = Seconds(f, root, "bonusAdCooldownSeconds", true);
    c.cardMoveSeconds = Seconds(f, root, "cardMoveSeconds", true);
    c.cardDelayOpenSeconds = Seconds(f, root, "cardDelayOpenSeconds", true);
    c.cardOpenSeconds = Seconds(f, root, "cardOpenSeconds", true);
    return c;
}

ShopConfig LoadShopConfig(const std::string& configDir) {
    const std::filesystem::path path = std::filesystem::path(configDir) / ShopConfig::kFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw puzzle::io::ConfigError(path.string() + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseShopConfig(text.str(), ShopConfig::kFileName);
}

}  // namespace meta
