/*
 * Builds the node trees of the consent screen and of the tracking pre-prompt, and stores the
 * nodes, texts and buttons in the fields of the component that drives them. No tap listeners are
 * attached here; that is left to those components. Both trees are returned switched off.
 */
#include "meta/consent/consent_builder.h"

#include "meta/consent/popup_att.h"
#include "meta/end_level/end_screen_layout.h"
#include "services/consent/consent_controller.h"

namespace meta {

using namespace end_screen_layout;
using engine::Color;

services::ConsentController& BuildConsentScreen(engine::Node& parent) {
    // The controller stays active (the bus looks for an active one); its
    // screen shows only while the check runs.
    engine::Node& owner = Layer(parent, "ConsentController");
    auto& consent = owner.AddComponent<services::ConsentController>();
    engine::Node& canvas = Layer(owner, "CanvasConsent");
    consent.canvasConsent = &canvas;
    // Opaque and catching every tap: nothing of the game is reachable.
    Layer(canvas, "Backdrop").AddComponent<engine::Image>(Color::Rgb(0x0b1230)).raycastTarget = true;

    engine::Node& spinner = Place(canvas, "Loading", {0, 0}, {160, 160});
    spinner.AddComponent<engine::Image>(kWhite, "art/icons/restart.svg").preserveAspect = true;
    consent.loadingObj = &spinner;

    engine::Node& panel = Place(canvas, "PanelConsent", {0, 0}, {900, 1180});
    panel.AddComponent<engine::Image>(kWhite, "art/ui/panel.svg");
    consent.panelConsent = &panel;
    // The offset is half the panel's height (1180 / 2 = 590), so the ribbon sits centred on the
    // panel's top edge.
    engine::Node& ribbon = Place(panel, "Ribbon", {0, -590}, {760, 152});
    ribbon.AddComponent<engine::Image>(kWhite, "art/ui/ribbon.svg");
    Label(ribbon, "Title", "Your privacy", 62, {0, -8}, {680, 120});
    // With y down, the box runs from -170 - 280 = -450 to 110, and the first button starts at 210
    // - 60 = 150. Longer wording has to fit in that box or the buttons have to move.
    engine::Text& text = Label(panel, "Text",
                               "Fizzwell is free because of ads. We and our ad partners process data from "
                               "your device, such as an advertising identifier, to show ads, measure them "
                               "and improve the game.\n\nTap Accept to agree and start playing.",
                               44, {0, -170}, {760, 560}, Color::Rgb(0x3B4670));
    text.wrap = true;

    consent.btnConsentURL = &SpriteButton(panel, "BtnConsentURL", "art/ui/button_blue.svg", {0, 210}, {560, 120});
    Label(consent.btnConsentURL->GetNode(), "Text", "Privacy policy", 50, {0, -5}, {520, 100});
    consent.btnAccept = &SpriteButton(panel, "BtnAccept", "art/ui/button_green.svg", {0, 400}, {560, 160});
    Label(consent.btnAccept->GetNode(), "Text", "Accept", 66, {0, -6}, {520, 130});
    // The panel and the canvas are switched off separately: turning on the canvas shows the
    // backdrop and the spinner, while the panel needs its own call before the notice appears.
    panel.SetActive(false);
    canvas.SetActive(false);
    return consent;
}

PopupATT& BuildPopupATT(engine::Node& popups) {
    // The frame creates the title inside its ribbon and hands it back through this pointer. Its
    // text is empty, like the two content texts, because PopupATT::Show writes all three.
    engine::Text* title = nullptr;
    auto& popup = PopupFrame<PopupATT>(popups, "PopupATT", {880, 1000}, "", "art/ui/panel.svg", "art/ui/ribbon.svg",
                                       &title);
    popup.title = title;
    engine::Node& panel = *popup.panel;
    // The first text spans -380 to -80 and the second -80 to 120, so they meet without
    // overlapping; the buttons follow at 155 and 320.
    popup.content1 = &Label(panel, "Content1", "", 48, {0, -230}, {760, 300}, Color::Rgb(0x3B4670));
    popup.content1->wrap = true;
    popup.content2 = &Label(panel, "Content2", "", 40, {0, 20}, {760, 200}, Color::Rgb(0x5A6690));
    popup.content2->wrap = true;
    popup.okBtn = &SpriteButton(panel, "OkBtn", "art/ui/button_green.svg", {0, 230}, {540, 150});
    Label(popup.okBtn->GetNode(), "Text", "Continue", 60, {0, -6}, {500, 120});
    popup.laterBtn = &SpriteButton(panel, "LaterBtn", "art/ui/button_grey.svg", {0, 380}, {420, 120});
    Label(popup.laterBtn->GetNode(), "Text", "Later", 50, {0, -5}, {380, 100});
    popup.GetNode().SetActive(false);
    return popup;
}

}  // namespace meta
