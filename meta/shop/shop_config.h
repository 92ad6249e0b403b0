#pragma once

#include <string>

namespace meta {

// assets/config/shop_config.json: the coin offers of the compact shop and of
// the main-menu shop page, and the item reveal's card timings. The prices
// of the random unlocks and the shop's ad reward live in the game
// configuration with the rest of the economy.
struct ShopConfig {
    static constexpr const char* kFileName = "shop_config.json";

    // The free gift: coins that can be taken again after a wait.
    long long freeGiftCoins = 50;
    float freeGiftWaitSeconds = 4 * 3600;
    // Coins for a rewarded ad, then a cool-down.
    long long adOfferCoins = 100;
    float adOfferCooldownSeconds = 60;
    // The secondary offer behind "More offers": a bigger ad reward with a
    // longer cool-down.
    long long bonusAdCoins = 300;
    float bonusAdCooldownSeconds = 1800;

    // The item reveal's card.
    float cardMoveSeconds = 0.3f;
    float cardDelayOpenSeconds = 0.3f;
    float cardOpenSeconds = 0.3f;
};

// Throws puzzle::io::ConfigError naming the file and the field.
ShopConfig ParseShopConfig(const std::string& text, const std::string& source);
ShopConfig LoadShopConfig(const std::string& configDir);

}  // namespace meta
