/*
 * Fills the pre-prompt's texts and passes taps on its two buttons to callbacks held in the popup.
 * The listeners look up the stored callback at each tap, so SetButtons can replace the handlers
 * again and again without adding listeners.
 */
#include "meta/consent/popup_att.h"

#include "game/core/config/game.h"
#include "game/core/registry/pool.h"

namespace meta {

void PopupATT::Wire() {
    // The builder sets the buttons after the popup exists.
    if (m_IsWired) return;
    // Wiring happens once, so okBtn and laterBtn must be set before the first SetButtons or Show.
    m_IsWired = true;
    // Copies run: the handler may set new buttons while it runs.
    if (okBtn)
        okBtn->AddListener([this] {
            if (const Callback onOk = m_OnOk) onOk();
        });
    if (laterBtn)
        laterBtn->AddListener([this] {
            if (const Callback onLater = m_OnLater) onLater();
        });
}

void PopupATT::SetButtons(Callback onOk, Callback onLater) {
    Wire();
    m_OnOk = std::move(onOk);
    m_OnLater = std::move(onLater);
}

void PopupATT::Show(bool isShow, bool isDefaultTxt) {
    Wire();
    if (!isShow) {
        if (IsShown()) Hide();
        return;
    }
    const auto& game = game::core::Pool::Get<game::core::Tarn::Game>();
    // Without a configured value, a default-constructed config supplies the title and any text not
    // taken from the defaults.
    const game::core::ATTConfig config = game.attConfig.value_or(game::core::ATTConfig{});
    if (content1) content1->text = isDefaultTxt ? services::AttDefaultMainText(appName) : config.popupMainContent;
    if (content2) content2->text = isDefaultTxt ? services::AttDefaultSubText() : config.popupSubContent;
    if (title) title->text = config.popupTitle;
    view::BasePopup::Show();
}

}  // namespace meta
