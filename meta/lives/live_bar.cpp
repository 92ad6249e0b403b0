/*
 * Keeps the live bar, its popup and the level preview in step with the life data in the player
 * record. CountdownController drives the changes over time: a one-second event reaches
 * SetLiveCountdown, which advances the data and passes texts and new counts to LiveBarUI and
 * PopupLive. The popup shows one of three groups at a time and spends a life when a restart is
 * confirmed. All of them reach the shared data through Live(), so widgets are redrawn from the
 * record after a change and keep no count of their own.
 */
#include "meta/lives/live_bar.h"

#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/live_data.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"

namespace meta {

namespace {

using game::core::EventController;
using game::core::EventList;
using game::core::Pool;
using game::play::LivePopupShowType;

// Creates the life data on first use and runs Init just that once, so callers need no null check.
// The pointer leads into the optional held by the record and goes stale if that optional is reset,
// so fetch it again and do not store it.
game::core::LiveData* Live() {
    auto& record = Pool::Get<game::core::PlayerSecret>();
    if (!record.liveData) {
        record.liveData.emplace();
        record.liveData->Init();
    }
    return &*record.liveData;
}

void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

engine::Color CountdownColor(const game::core::LiveData& data, const game::core::LiveConfig& config) {
    return data.isInfinite ? config.infiniteColor : config.normalColor;
}

}  // namespace

// --- LiveBarUI ---

void LiveBarUI::UpdateBar(const game::core::LiveData& data, const game::core::LiveConfig& config) {
    SetShown(infiniteIcon, data.isInfinite);
    if (txtLive) {
        txtLive->GetNode().SetActive(!data.isInfinite);
        txtLive->text = std::to_string(data.liveAmount);
    }
    if (txtCountdown) {
        txtCountdown->color = CountdownColor(data, config);
        // "FULL" has to be written here because SetLiveCountdown returns early on a full bar and
        // sends no text. In the other states the text is left alone, as the tick supplies it.
        if (data.IsFullLive() && !data.isInfinite) txtCountdown->text = "FULL";
    }
}

void LiveBarUI::SetActive(bool isActive) { GetNode().SetActive(isActive); }

void LiveBarUI::SetTextCountdown(const std::string& text) {
    if (txtCountdown) txtCountdown->text = text;
}

// --- PopupLive ---

void PopupLive::Init() {
    // Listeners are added and not replaced, so a second Init would make one tap run its action
    // twice.
    if (btnOk) btnOk->AddListener([this] { Hide(); });
    if (btnBuyLiveOK) btnBuyLiveOK->AddListener([this] { Hide(); });
    if (btnBuy)
        btnBuy->AddListener([this] {
            if (onBuy) onBuy();
        });
}

void PopupLive::Show() {
    IsShowing = true;
    view::BasePopup::Show();
    EventController::RaiseEvent(EventList::GamePlay::ON_SHOW_TOP_BAR);
}

void PopupLive::Show(LivePopupShowType type) {
    // Switching form while the popup is open skips the plain Show, so ON_SHOW_TOP_BAR is not
    // raised a second time for the same opening.
    if (!IsShowing) Show();
    ClearGroup();
    switch (type) {
        case LivePopupShowType::FullLive: SetShown(fullLiveGroup, true); break;
        case LivePopupShowType::Restart: ShowRestartGroup(); break;
        case LivePopupShowType::Buy: ShowBuyGroup(); break;
    }
}

void PopupLive::Hide() {
    IsShowing = false;
    view::BasePopup::Hide();
    EventController::RaiseEvent(EventList::GamePlay::ON_HIDE_TOP_BAR);
}

void PopupLive::ClearGroup() {
    for (engine::Node* group : {restartGroup, fullLiveGroup, buyLiveGroup}) SetShown(group, false);
}

void PopupLive::ShowRestartGroup() {
    if (restartGroup) SetButtonCloseToGroup(*restartGroup);
    SetShown(restartGroup, true);
}

void PopupLive::ShowBuyGroup() {
    if (buyLiveGroup) SetButtonCloseToGroup(*buyLiveGroup);
    SetShown(buyLiveGroup, true);
    UpdateBuyGroup();
}

// The restart and refill forms share one close button, which moves into the group about to be
// shown. The full form does not take it and is left through btnOk.
void PopupLive::SetButtonCloseToGroup(engine::Node& group) {
    if (!buttonClose) return;
    engine::Node& close = buttonClose->GetNode();
    if (close.Parent() != &group) close.SetParent(group);
    close.SetAsFirstSibling();
    close.transform.scale = {1, 1};
}

// RefreshBar calls this while the popup is open, whichever form is visible. It therefore changes
// widgets of the refill form but not the visibility of the group itself.
void PopupLive::UpdateBuyGroup() {
    const game::core::LiveData& data = *Live();
    const game::core::LiveConfig& config = game::core::LiveData::LiveConfig();
    SetShown(infiniteIcon, data.isInfinite);
    if (txtLive) {
        txtLive->GetNode().SetActive(!data.isInfinite);
        txtLive->text = std::to_string(data.liveAmount);
    }
    if (txtDescription) txtDescription->text = data.isInfinite ? "Infinite in!" : "Next Live in!";
    if (txtCountdown) txtCountdown->color = data.isInfinite ? config.infiniteColor : countdownInk;
    if (txtCoin) txtCoin->text = "<sprite name=coin> " + std::to_string(config.goldRefill);
    if (txtBuyLiveTitle) txtBuyLiveTitle->text = data.liveAmount == 0 ? "OUT OF LIVES!" : "MORE LIVES!";
    // OK and Refill occupy the same spot in the layout, so their conditions must stay exact
    // opposites: an infinite period shows OK, otherwise Refill shows.
    if (btnBuyLiveOK) btnBuyLiveOK->GetNode().SetActive(data.isInfinite);
    if (btnBuy) btnBuy->GetNode().SetActive(!data.isInfinite);
}

void PopupLive::SetTextCountdown(const std::string& text) {
    if (txtCountdown) txtCountdown->text = text;
}

void PopupLive::AddEventRestart(Callback onClick) {
    if (!btnRestart) return;
    // The popup is reused for later offers, so the previous callback is dropped first; otherwise
    // one tap would take two lives and run both restarts.
    btnRestart->RemoveAllListeners();
    btnRestart->AddListener([this, onClick = std::move(onClick)] {
        Hide();
        // The life is taken before the callback, so a restart that reads the life data already
        // sees the lower count.
        Live()->UseLife();
        if (onClick) onClick();
    });
}

void PopupLive::OfferRestart(Callback restart) {
    // With no life left the restart callback is dropped, not kept for after a purchase; the player
    // has to ask for the restart again.
    if (Live()->IsOutOfLive()) {
        Show(LivePopupShowType::Buy);
        return;
    }
    Show(LivePopupShowType::Restart);
    AddEventRestart(std::move(restart));
}

// --- PopupLevelPreview ---

void PopupLevelPreview::Init() {
    if (btnStart)
        btnStart->AddListener([this] {
            if (onStart) onStart();
        });
}

void PopupLevelPreview::Show() {
    SetTitle();
    view::BasePopup::Show();
    EventController::RaiseEvent(EventList::GamePlay::ON_SHOW_PREVIEW_LEVEL);
    EventController::RaiseEvent(EventList::GamePlay::ON_SHOW_TOP_BAR);
}

void PopupLevelPreview::Hide() {
    view::BasePopup::Hide();
    EventController::RaiseEvent(EventList::GamePlay::ON_HIDE_PERVIEW_LEVEL);
    EventController::RaiseEvent(EventList::GamePlay::ON_HIDE_TOP_BAR);
}

void PopupLevelPreview::SetTitle() {
    // The stored level counts from zero: a stored 0 is shown as "LEVEL 1".
    if (txtTitle) txtTitle->text = "LEVEL " + std::to_string(Pool::Get<game::core::PlayerSecret>().level + 1);
}

// --- CountdownController ---

void CountdownController::LocateController() { game::core::Controllers::Add(this); }

void CountdownController::OnDestroy() { game::core::Controllers::Remove(this); }

void CountdownController::OnEventRaise(const std::string& gameEvent, game::core::EventParam) {
    if (gameEvent == EventList::Service::COUNT_ONE_SEC) SetLiveCountdown();
}

void CountdownController::ShowCountdown(const std::string& text) {
    if (liveBar) liveBar->SetTextCountdown(text);
    if (popupLive) popupLive->SetTextCountdown(text);
}

void CountdownController::RefreshBar() {
    if (liveBar) liveBar->UpdateBar(*Live(), game::core::LiveData::LiveConfig());
    if (popupLive && popupLive->IsShowing) popupLive->UpdateBuyGroup();
}

// One tick handles one state. An infinite period updates its own countdown and returns, a full bar
// returns with its text untouched, and otherwise the regeneration countdown runs and may add a
// single life. Nothing happens when the game's isHaveLive switch is off.
void CountdownController::SetLiveCountdown() {
    if (!Pool::Get<game::core::Tarn::Game>().isHaveLive) return;
    game::core::LiveData& live = *Live();
    if (live.isInfinite) {
        if (!live.countDownInfinite) live.countDownInfinite.emplace(false);
        ShowCountdown(live.countDownInfinite->TimeShow());
        if (live.countDownInfinite->IsCountDone()) {
            if (popupLive && popupLive->IsShowing) popupLive->Show(LivePopupShowType::FullLive);
            // The flag is cleared before RefreshBar because the redraw reads isInfinite to choose
            // between the icon and the number. Regeneration is first looked at on the next tick.
            live.SetInfinite(false);
            RefreshBar();
        }
        return;
    }
    if (live.IsFullLive()) return;
    // A countdown has to exist before Regeneration() is read, for example on the first tick after
    // a life is taken from a full bar.
    if (!live.countDownLive) live.SetTimeDone();
    game::core::TimeCountDown& regeneration = live.Regeneration();
    if (regeneration.IsCountDone()) {
        live.AddLife(1);
        RefreshBar();
        if (live.IsFullLive()) {
            if (popupLive && popupLive->IsShowing) popupLive->Show(LivePopupShowType::FullLive);
            return;
        }
        // Starts the wait for the next life. The text below is read through the reference taken
        // earlier, so it relies on SetTimeDone renewing the countdown in place.
        live.SetTimeDone();
    }
    ShowCountdown(regeneration.TimeShow());
}

}  // namespace meta
