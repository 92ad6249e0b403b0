/*
 * Builds the three coin offers used by both the compact shop and the shop page. OfferRow makes the
 * look and returns pointers to its parts, which are then wired to a FreeGiftOffer or a
 * ButtonShowRewardWithDelay on the row's node. That component swaps the grey look and rewrites the
 * caption while the offer waits. Amounts and waits come from the config.
 */
#include "meta/shop/offers_builder.h"

#include <string>

#include "meta/end_level/end_screen_actions.h"
#include "meta/shop/button_show_reward_with_delay.h"
#include "meta/shop/free_gift_offer.h"
#include "meta/shop/shop_config.h"
#include "meta/shop/shop_layout.h"
#include "view/shell/count_texts.h"
#include "view/shell/ui_sprites.h"

namespace meta {

namespace {

using namespace shop_layout;
using engine::Node;
using engine::Vec2;
namespace art = view::ui_sprites;

constexpr Vec2 kRowSize{800, 180};
// Rows are 180 high, so a step of 200 leaves a gap of 20.
constexpr float kRowStep = 200;
constexpr Vec2 kButtonSize{250, 120};

// Pointers into nodes owned by the scene; the struct itself is only needed while wiring.
struct Row {
    Node* node = nullptr;
    engine::Button* button = nullptr;
    engine::Text* caption = nullptr;
    engine::Image* normal = nullptr;
    engine::Image* disabled = nullptr;
};

// An offer's card: icon, title, coins, and its button with a grey look
// for while it waits.
Row OfferRow(Node& parent, const std::string& name, float y, const char* icon, engine::Color iconTint,
             const std::string& title, long long coins, const std::string& buttonName, const char* buttonSprite,
             const std::string& caption) {
    Row row;
    Node& card = Place(parent, name, {0, y}, kRowSize);
    card.AddComponent<engine::Image>(kWhite, art::kOfferRow);
    row.node = &card;
    Picture(card, "Icon", icon, {-320, -4}, {120, 120}, iconTint);
    Label(card, "Title", title, 44, {-70, -36}, {330, 70}, kInk).align = engine::HAlign::Left;
    Node& amount = Place(card, "Amount", {-70, 32}, {330, 70});
    Picture(amount, "Coin", art::kCoin, {-140, 0}, {56, 56});
    engine::Text& text = Label(amount, "Text", view::GainText(coins), 50, {30, 0}, {260, 70},
                               engine::Color::Rgb(0xE59B12));
    text.align = engine::HAlign::Left;
    row.button = &SpriteButton(card, buttonName, buttonSprite, {240, 0}, kButtonSize);
    Node& button = row.button->GetNode();
    // The button's own image is its normal look; the grey one covers it while waiting.
    row.normal = button.GetComponent<engine::Image>();
    row.disabled =
        &Place(button, "Disabled", {0, 0}, kButtonSize).AddComponent<engine::Image>(kWhite, art::kButtonGrey);
    // Starts hidden; the offer's component turns it on for the wait.
    row.disabled->GetNode().SetActive(false);
    // Added after the grey image, so the countdown stays readable on top of it.
    row.caption = &Label(button, "Caption", caption, 46, {0, -6}, {220, 100});
    return row;
}

// Makes a row pay by ad. The amount is passed again here, as the row only shows it, so both calls
// must be given the same number.
void RewardButton(const Row& row, float cooldown, long long coins, const char* analyticsEvent) {
    auto& reward = row.node->AddComponent<ButtonShowRewardWithDelay>();
    reward.button = row.button;
    reward.buttonText = row.caption;
    // imageNormal stays unset: the normal image is on the button's own node, and switching that
    // off would hide the caption and the grey look with it.
    reward.imageDisable = row.disabled;
    reward.SetDuration(cooldown);
    // Captures copies, since the row is gone when the ad pays. The event name is kept as a bare
    // pointer, so it must live as long as the button; the callers pass literals.
    reward.onClick = [coins, analyticsEvent] {
        end_screen::AddMoney(coins);
        end_screen::PushAnalytics(analyticsEvent);
    };
    reward.Init();
}

}  // namespace

// Stacks the rows from `top`, the centre of the first one. The returned list keeps that order and
// pairs each row's node with a flag.
std::vector<PopupShopCompact::Offer> BuildCoinOffers(Node& parent, const ShopConfig& config, float top) {
    std::vector<PopupShopCompact::Offer> offers;

    const Row gift = OfferRow(parent, "OfferFreeGift", top, art::kGift, kWhite, "Free gift", config.freeGiftCoins,
                              "ButtonFreeGift", art::kButtonGreen, FreeGiftOffer::kReadyText);
    auto& free = gift.node->AddComponent<FreeGiftOffer>();
    free.button = gift.button;
    free.buttonText = gift.caption;
    free.imageDisable = gift.disabled;
    free.coins = config.freeGiftCoins;
    free.waitSeconds = config.freeGiftWaitSeconds;
    // Init refreshes the button at once, so the wait and the widgets must be set before it.
    free.Init();
    offers.push_back({gift.node, false});

    const Row ad = OfferRow(parent, "OfferWatchAd", top + kRowStep, art::kVideo, engine::Color::Rgb(0x4A7BF7),
                            "Watch a video", config.adOfferCoins, "ButtonWatchAdCoins", art::kButtonBlue, "WATCH");
    RewardButton(ad, config.adOfferCooldownSeconds, config.adOfferCoins, "GoldFreeWatchAds");
    offers.push_back({ad.node, false});

    const Row bonus = OfferRow(parent, "OfferBonusAd", top + 2 * kRowStep, art::kCoinPile, kWhite, "Big bonus",
                               config.bonusAdCoins, "ButtonBonusAd", art::kButtonPurple, "WATCH");
    RewardButton(bonus, config.bonusAdCooldownSeconds, config.bonusAdCoins, "GoldFreeWatchAds");
    // The only row flagged true; BuildShopPage ignores the flag and shows it with the others.
    offers.push_back({bonus.node, true});
    return offers;
}

}  // namespace meta
