/*
 * Puts house ads on the canvas in two separate places: a card that covers the screen and a strip
 * at one edge. The builder makes the nodes up front and hands their pointers to the layer; showing
 * an ad then only fills in and activates what is there. A full-screen ad stops the scene clock,
 * counts real time frame by frame to pay the reward and reveal the close button, and on closing
 * restores the clock and reports back. The ad network holds a forwarding view that tests whether
 * the layer still exists before each call.
 */
#include "meta/ads/house_ads_layer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/scene/scene.h"
#include "game/core/events/component_ref.h"
#include "meta/end_level/end_screen_layout.h"
#include "view/shell/ui_sprites.h"

namespace meta {

namespace layout = end_screen_layout;

namespace {

constexpr engine::Color kDim{0.04f, 0.06f, 0.14f, 0.97f};
constexpr engine::Color kGold{1, 0.85f, 0.35f, 1};
constexpr engine::Color kInk{0.12f, 0.14f, 0.22f, 1};
// The height of the banner card on the reference canvas until the network
// says otherwise.
constexpr float kDefaultBannerHeight = 100;

// Takes 0xRRGGBB, drops any higher bits and makes the colour opaque: 0xFF8000 gives 1, 128 / 255 =
// 0.502 and 0.
engine::Color FromRgb(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1};
}

void PlaceAtEdge(engine::Node& node, services::BannerPosition position) {
    // Anchor y runs from 0 at the top to 1 at the bottom. The pivot sits on the same edge, so a
    // taller node grows into the screen, and anchors from 0 to 1 across make a sizeDelta.x of 0
    // mean the full width.
    const float edge = position == services::BannerPosition::TopCenter ? 0.0f : 1.0f;
    node.transform.anchorMin = {0, edge};
    node.transform.anchorMax = {1, edge};
    node.transform.pivot = {0.5f, edge};
    node.transform.anchoredPosition = {0, 0};
}

// Forwards to the layer while it is in the scene.
class LayerLink final : public services::IHouseAdsView {
public:
    explicit LayerLink(HouseAdsLayer& layer) : m_Layer(&layer), m_Ref(&layer) {}

    void ShowFullScreen(const services::HouseFullScreenAd& ad, std::function<void()> onRewardEarned,
                        std::function<void()> onClosed) override {
        if (m_Ref.Alive()) m_Layer->ShowFullScreen(ad, std::move(onRewardEarned), std::move(onClosed));
    }
    // A missing screen counts as busy, so shows fail to display.
    bool IsShowingFullScreen() const override { return !m_Ref.Alive() || m_Layer->IsShowingFullScreen(); }
    void ShowBanner(const services::HouseAdCard& card, services::BannerPosition position, unsigned color,
                    float heightPixels, std::function<void()> onClick) override {
        if (m_Ref.Alive()) m_Layer->ShowBanner(card, position, color, heightPixels, std::move(onClick));
    }
    void HideBanner() override {
        if (m_Ref.Alive()) m_Layer->HideBanner();
    }

private:
    // Not owned, and left dangling when the layer is destroyed, so each use must test m_Ref first.
    HouseAdsLayer* m_Layer;
    game::core::ComponentRef m_Ref;
};

}  // namespace

void HouseAdsLayer::Init() {
    if (btnCloseAd) btnCloseAd->AddListener([this] { CloseFullScreen(); });
    if (btnBanner)
        btnBanner->AddListener([this] {
            // Reads the handler at tap time, so ShowBanner can replace it without adding another
            // listener.
            if (m_OnBannerClick) m_OnBannerClick();
        });
}

void HouseAdsLayer::ShowFullScreen(const services::HouseFullScreenAd& ad, std::function<void()> onRewardEarned,
                                   std::function<void()> onClosed) {
    // An ad already on screen wins: the new one is dropped with its callbacks. The test also
    // protects m_SavedTimeScale, which a second pass would overwrite with the 0 set for the first
    // ad.
    if (m_IsShowing) return;
    m_Ad = ad;
    m_OnRewardEarned = std::move(onRewardEarned);
    m_OnClosed = std::move(onClosed);
    m_IsShowing = true;
    m_IsRewardEarned = false;
    m_Shown = 0;
    if (imgAdArt) {
        imgAdArt->sprite = ad.card.art;
        imgAdArt->GetNode().SetActive(!ad.card.art.empty());
    }
    if (txtAdTitle) txtAdTitle->text = ad.card.title;
    if (txtAdText) txtAdText->text = ad.card.text;
    // With no delay the button is there from the start; otherwise Update turns it on.
    if (btnCloseAd) btnCloseAd->GetNode().SetActive(ad.closeDelaySeconds <= 0);
    RefreshCountdown();
    if (fullScreenAd) fullScreenAd->SetActive(true);
    // The game holds still behind the ad.
    if (engine::Scene* scene = GetScene()) {
        // The old scale is kept rather than assumed to be 1, so a game already slowed or stopped
        // returns to that same state.
        m_SavedTimeScale = scene->GetClock().TimeScale();
        scene->GetClock().SetTimeScale(0);
    }
}

void HouseAdsLayer::Update(double) {
    if (!m_IsShowing) return;
    engine::Scene* scene = GetScene();
    if (!scene) return;
    // The delta passed to Update is left unused, because the time scale is 0 while an ad shows.
    m_Shown += scene->GetClock().UnscaledDelta();
    // Summed frame times can end a hair short, so 1e-9 of slack lets 4.9999999999 pass for 5
    // seconds. The flag is set before the callback, so the reward is paid once per ad.
    if (m_Ad.isRewarded && !m_IsRewardEarned && m_Shown + 1e-9 >= m_Ad.countdownSeconds) {
        m_IsRewardEarned = true;
        if (m_OnRewardEarned) m_OnRewardEarned();
    }
    if (btnCloseAd && !btnCloseAd->GetNode().ActiveSelf() && m_Shown + 1e-9 >= m_Ad.closeDelaySeconds)
        btnCloseAd->GetNode().SetActive(true);
    RefreshCountdown();
}

void HouseAdsLayer::RefreshCountdown() {
    if (!txtCountdown) return;
    // Rounds up, so a 5 second countdown reads 5 at the start, still 5 after 0.2 and 4 after
    // exactly 1. The same 1e-9 as in Update makes "Reward earned!" appear in the frame that pays
    // the reward.
    const int left = static_cast<int>(std::ceil(m_Ad.countdownSeconds - m_Shown - 1e-9));
    if (m_Ad.isRewarded)
        txtCountdown->text = left > 0 ? "Reward in " + std::to_string(left) : "Reward earned!";
    else
        txtCountdown->text = left > 0 ? "Ad closes in " + std::to_string(left) : "Ad";
}

void HouseAdsLayer::CloseFullScreen() {
    if (!m_IsShowing) return;
    m_IsShowing = false;
    if (fullScreenAd) fullScreenAd->SetActive(false);
    ResumeGame();
    // The callback is moved out and both members are cleared before it runs, with the flag already
    // down and the clock restored. It may therefore show the next ad at once, and nothing here
    // wipes that ad's callbacks afterwards.
    std::function<void()> closed = std::move(m_OnClosed);
    m_OnClosed = nullptr;
    m_OnRewardEarned = nullptr;
    if (closed) closed();
}

void HouseAdsLayer::ResumeGame() {
    if (engine::Scene* scene = GetScene()) scene->GetClock().SetTimeScale(m_SavedTimeScale);
}

void HouseAdsLayer::OnDestroy() {
    // Going away in the middle of an ad must release the clock, or the scene would stay at time
    // scale 0. The closed callback is not called on this path.
    if (m_IsShowing) ResumeGame();
}

void HouseAdsLayer::ShowBanner(const services::HouseAdCard& card, services::BannerPosition position,
                               unsigned backgroundColor, float heightPixels, std::function<void()> onClick) {
    m_OnBannerClick = std::move(onClick);
    if (!bannerStrip) return;
    PlaceAtEdge(*bannerStrip, position);
    if (bannerCard) {
        // Turns screen pixels into canvas units: 100 pixels at 2 pixels per unit make 50. Without
        // a converter pixels count as units, and a scale of 0 or less gives the default height
        // instead of a division.
        const float ppu = pixelsPerUnit ? pixelsPerUnit() : 1.0f;
        PlaceAtEdge(*bannerCard, position);
        bannerCard->transform.sizeDelta = {0, ppu > 0 ? heightPixels / ppu : kDefaultBannerHeight};
        if (auto* background = bannerCard->GetComponent<engine::Image>()) background->color = FromRgb(backgroundColor);
    }
    if (imgBannerArt) imgBannerArt->sprite = card.art;
    if (txtBannerTitle) txtBannerTitle->text = card.title;
    bannerStrip->SetActive(true);
    const float cardHeight = bannerCard ? bannerCard->transform.sizeDelta.y : 0;
    // The strip keeps its own height, so the larger of the two is reported: a strip of 100 with a
    // card of 130 asks for 130, with a card of 50 still for 100.
    if (onBannerSpace) onBannerSpace(std::max(bannerStrip->transform.sizeDelta.y, cardHeight));
}

void HouseAdsLayer::HideBanner() {
    if (bannerStrip) bannerStrip->SetActive(false);
    if (onBannerSpace) onBannerSpace(0);
}

bool HouseAdsLayer::IsBannerShown() const { return bannerStrip && bannerStrip->ActiveSelf(); }

HouseAdsLayer& BuildHouseAdsLayer(engine::Node& parent) {
    using view::ui_sprites::kClose;
    using view::ui_sprites::kPanel;
    using view::ui_sprites::kRoundGrey;
    engine::Node& root = layout::Layer(parent, "HouseAdsLayer");
    auto& layer = root.AddComponent<HouseAdsLayer>();

    // The banner strip: white space kept free at the bottom, the ad card in it.
    engine::Node& strip = root.AddChild("BannerStrip");
    PlaceAtEdge(strip, services::BannerPosition::BottomCenter);
    strip.transform.sizeDelta = {0, kDefaultBannerHeight};
    strip.AddComponent<engine::Image>(layout::kWhite, "").raycastTarget = true;
    layer.bannerAds = &strip.AddComponent<services::BannerAds>();
    layer.bannerStrip = &strip;
    engine::Node& card = strip.AddChild("BannerCard");
    PlaceAtEdge(card, services::BannerPosition::BottomCenter);
    card.transform.sizeDelta = {0, kDefaultBannerHeight};
    card.AddComponent<engine::Image>(layout::kWhite, "");
    layer.bannerCard = &card;
    engine::Node& art = card.AddChild("ImgBannerArt");
    art.transform.anchorMin = {0, 0};
    // The anchors span the card's height, so sizeDelta.y acts as a margin: on a card 100 high the
    // art is 100 - 12 = 88 high.
    art.transform.anchorMax = {0, 1};
    art.transform.pivot = {0, 0.5f};
    art.transform.anchoredPosition = {24, 0};
    art.transform.sizeDelta = {160, -12};
    layer.imgBannerArt = &art.AddComponent<engine::Image>(layout::kWhite, "");
    layer.imgBannerArt->preserveAspect = true;
    engine::Node& title = card.AddChild("TxtBannerTitle");
    title.transform.Stretch();
    title.transform.sizeDelta = {-420, 0};
    title.transform.anchoredPosition = {60, 0};
    layer.txtBannerTitle = &title.AddComponent<engine::Text>("", 34, kInk);
    layer.txtBannerTitle->align = engine::HAlign::Left;
    engine::Node& tag = card.AddChild("TxtBannerTag");
    tag.transform.anchorMin = tag.transform.anchorMax = {1, 0.5f};
    tag.transform.pivot = {1, 0.5f};
    tag.transform.anchoredPosition = {-24, 0};
    tag.transform.sizeDelta = {90, 50};
    tag.AddComponent<engine::Text>("Ad", 30, engine::Color{0.45f, 0.48f, 0.55f, 1});
    engine::Node& tap = card.AddChild("BtnBanner");
    tap.transform.Stretch();
    // Alpha 0 keeps the image unseen while it still gives the button a tap area the size of the
    // card.
    tap.AddComponent<engine::Image>(engine::Color{1, 1, 1, 0}, "").raycastTarget = true;
    layer.btnBanner = &tap.AddComponent<engine::Button>();
    strip.SetActive(false);

    // The full-screen ad: it covers and blocks everything beneath.
    engine::Node& full = layout::Layer(root, "FullScreenAd");
    full.AddComponent<engine::Image>(kDim, "").raycastTarget = true;
    layer.fullScreenAd = &full;
    layout::Label(full, "TxtAdBadge", "Ad", 40, {-440, -860}, {160, 70}, engine::Color{0.7f, 0.74f, 0.85f, 1});
    layer.txtCountdown = &layout::Label(full, "TxtCountdown", "", 48, {0, -860}, {640, 80}, kGold);
    layer.btnCloseAd = &layout::RoundButton(full, "BtnCloseAd", kRoundGrey, kClose, {440, -860}, 120);
    engine::Node& panel = layout::Place(full, "Card", {0, 20}, {940, 1300});
    panel.AddComponent<engine::Image>(layout::kWhite, kPanel);
    layer.imgAdArt = &layout::Picture(panel, "ImgAdArt", "", {0, -230}, {800, 700});
    layer.txtAdTitle = &layout::Label(panel, "TxtAdTitle", "", 72, {0, 250}, {860, 110}, kInk);
    layer.txtAdText = &layout::Label(panel, "TxtAdText", "", 46, {0, 420}, {820, 200}, kInk);
    layer.txtAdText->wrap = true;
    layout::Label(full, "TxtAdFooter", "Fizzwell", 44, {0, 850}, {600, 80}, engine::Color{0.7f, 0.74f, 0.85f, 1});
    full.SetActive(false);

    // Comes after the button pointers are set: Init skips a null button silently, and that button
    // would then never react.
    layer.Init();
    return layer;
}

std::shared_ptr<services::IHouseAdsView> HouseAdsViewOf(HouseAdsLayer& layer) {
    return std::make_shared<LayerLink>(layer);
}

}  // namespace meta
