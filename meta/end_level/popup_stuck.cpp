/*
 * Builds the stuck banner once, hidden, and refills it for each use. BuildPopupStuck creates the
 * nodes, stores pointers to them in the component and then calls Init, which ties the buttons to
 * the three callbacks. Show sets the message and the visible ways out before the base popup opens.
 */
#include "meta/end_level/popup_stuck.h"

#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "meta/end_level/end_screen_layout.h"
#include "view/shell/ui_sprites.h"

namespace meta {

namespace {

using end_screen_layout::Label;
using end_screen_layout::Picture;
using end_screen_layout::Place;
using end_screen_layout::RoundButton;
using end_screen_layout::SpriteButton;
namespace art = view::ui_sprites;

constexpr engine::Vec2 kTopCentre{0.5f, 0};
constexpr engine::Vec2 kPanelSize{1000, 420};
constexpr engine::Vec2 kButtonSize{290, 130};
constexpr engine::Color kInk{0.2f, 0.16f, 0.32f, 1};

// With centred boxes the two parts meet without overlapping: the icon spans -131 to -59 and the
// caption -59 to 131, inside the button's -145 to 145.
engine::Button& WayOut(engine::Node& panel, const std::string& name, const char* sprite, const char* icon, float x,
                       const std::string& caption) {
    engine::Button& button = SpriteButton(panel, name, sprite, {x, 110}, kButtonSize);
    Picture(button.GetNode(), "Icon", icon, {-95, -6}, {72, 72});
    Label(button.GetNode(), "Caption", caption, 44, {36, -8}, {190, 100});
    return button;
}

// Calling an empty std::function throws std::bad_function_call, so a callback that was not set is
// skipped.
void Run(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

void PopupStuck::Init() {
    // The lambda looks up onUndo at the time of the tap, so the callbacks can be set after Init
    // has run.
    if (btnUndo) btnUndo->AddListener([this] { Run(onUndo); });
    if (btnAddTube) btnAddTube->AddListener([this] { Run(onAddTube); });
    if (btnRestart) btnRestart->AddListener([this] { Run(onRestart); });
}

void PopupStuck::Show(const std::string& message, bool canUndo, bool canAddTube) {
    if (txtMessage) txtMessage->text = message;
    // Written on each call, for true as well as false, so a button hidden last time comes back
    // when its way out is open again.
    if (btnUndo) btnUndo->GetNode().SetActive(canUndo);
    if (btnAddTube) btnAddTube->GetNode().SetActive(canAddTube);
    view::BasePopup::Show();
}

PopupStuck& BuildPopupStuck(engine::Node& parent) {
    // No dim: the strip under the level title is all it covers.
    engine::Node& root = end_screen_layout::Layer(parent, "PopupStuck");
    auto& popup = root.AddComponent<PopupStuck>();
    engine::Node& panel = Place(root, "Panel", {0, 420}, kPanelSize, kTopCentre);
    panel.AddComponent<engine::Image>(end_screen_layout::kWhite, art::kPanel).raycastTarget = true;
    popup.panel = &panel;
    popup.txtMessage = &Label(panel, "TxtMessage", "", 60, {0, -70}, {820, 130}, kInk);
    popup.btnUndo = &WayOut(panel, "BtnUndo", art::kButtonBlue, art::kUndo, -320, "Undo");
    popup.btnAddTube = &WayOut(panel, "BtnAddTube", art::kButtonGreen, art::kAddTube, 0, "Tube");
    popup.btnRestart = &WayOut(panel, "BtnRestart", art::kButtonOrange, art::kRestart, 320, "Restart");
    popup.buttonClose = &RoundButton(panel, "ButtonClose", art::kRoundRed, art::kClose, {450, -170}, 100);
    // Has to follow the button assignments: Init skips a null button, which would then never
    // react.
    popup.Init();
    root.SetActive(false);
    return popup;
}

}  // namespace meta
