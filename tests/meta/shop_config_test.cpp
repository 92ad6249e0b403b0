/*
 * Checks that the shipped shop settings load with positive free-gift values, and that the parser
 * refuses bad ones with an error naming the field. Each bad case copies one good JSON text and
 * swaps a single value, so the copies differ from it in one field.
 */
#include "meta/shop/shop_config.h"

#include <gtest/gtest.h>

#include "puzzle/io/config_error.h"

namespace {

const char* kGood = R"({"freeGiftCoins": 50, "freeGiftWaitSeconds": 14400, "adOfferCoins": 100,
  "adOfferCooldownSeconds": 60, "bonusAdCoins": 300, "bonusAdCooldownSeconds": 1800,
  "cardMoveSeconds": 0.3, "cardDelayOpenSeconds": 0.3, "cardOpenSeconds": 0.3})";

TEST(ShopConfig, TheShippedFileLoads) {
    const meta::ShopConfig config = meta::LoadShopConfig(std::string(FIZZWELL_ASSETS_DIR) + "/config");
    EXPECT_GT(config.freeGiftCoins, 0);
    EXPECT_GT(config.freeGiftWaitSeconds, 0);
}

TEST(ShopConfig, BadValuesAreRefusedNamingTheField) {
    struct Case {
        const char* field;
        const char* value;
    };
    for (const Case c : {Case{"freeGiftCoins", "0"}, Case{"adOfferCoins", "-5"}, Case{"freeGiftWaitSeconds", "0"},
                         Case{"bonusAdCooldownSeconds", "-1"}, Case{"cardOpenSeconds", "\"fast\""}}) {
        std::string text = kGood;
        const std::string key = std::string("\"") + c.field + "\": ";
        // Finds the first character of the value; the key must match the spacing in kGood, one
        // space after the colon. For freeGiftCoins the span up to the next comma is "50", which
        // becomes "0".
        const auto at = text.find(key) + key.size();
        text.replace(at, text.find_first_of(",}", at) - at, c.value);
        try {
            meta::ParseShopConfig(text, "shop_config.json");
            ADD_FAILURE() << c.field << " = " << c.value << " was accepted";
        } catch (const puzzle::io::ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
