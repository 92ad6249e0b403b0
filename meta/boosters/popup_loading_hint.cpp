/*
 * Builds the two waiting popups and keeps IsShowing in step with them. Both builders go through
 * one helper, so the popups share a tap-catching dim and a turning ring and differ just in node
 * name and wording. The helper returns the popup with its root inactive, so it stays out of sight
 * until it is shown.
 */
#include "meta/boosters/popup_loading_hint.h"

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/node.h"
#include "view/effects/auto_rotate.h"

namespace meta {

void PopupLoadingHint::Show() {
    // The flag changes before the base call, so whatever that call runs already reads the new
    // state; Hide keeps the same order.
    IsShowing = true;
    view::BasePopup::Show();
}

void PopupLoadingHint::Hide() {
    IsShowing = false;
    view::BasePopup::Hide();
}

namespace {

PopupLoadingHint& BuildWaitingPopup(engine::Node& parent, const char* name, const char* says) {
    engine::Node& root = parent.AddChild(name);
    root.transform.Stretch();
    // A light dim: the play field stays readable behind it.
    root.AddComponent<engine::Image>(engine::Color{0, 0, 0, 0.35f}, "").raycastTarget = true;
    engine::Node& ring = root.AddChild("Ring");
    ring.transform.sizeDelta = {160, 160};
    ring.transform.anchoredPosition = {0, -40};
    auto& image = ring.AddComponent<engine::Image>(engine::Color{1, 0.85f, 0.35f, 1}, "engine/sprites/ring.svg");
    image.fillMethod = engine::FillMethod::Radial360;
    // Three quarters of the circle are filled; the open quarter is what makes the turning visible.
    image.fillAmount = 0.75f;
    ring.AddComponent<view::AutoRotate>().Speed = 360;
    engine::Node& text = root.AddChild("Text");
    text.transform.sizeDelta = {700, 100};
    text.transform.anchoredPosition = {0, 100};
    text.AddComponent<engine::Text>(says, 58, engine::Color{1, 1, 1, 1});
    auto& popup = root.AddComponent<PopupLoadingHint>();
    popup.isAnimScale = false;
    root.SetActive(false);
    return popup;
}

}  // namespace

PopupLoadingHint& BuildPopupLoadingHint(engine::Node& parent) {
    return BuildWaitingPopup(parent, "PopupLoadingHint", "Thinking...");
}

PopupLoadingHint& BuildPopupMakingLevel(engine::Node& parent) {
    return BuildWaitingPopup(parent, "PopupMakingLevel", "Making level...");
}

}  // namespace meta
