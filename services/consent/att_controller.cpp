/*
 * Decides at each game moment whether to raise the iOS tracking prompt, and sends analytics events
 * for what it shows. BehaviourStart and OnEventRaise keep counters in the shared player record and
 * pass them, with the configured threshold, to ShowIosATT, which holds the refusal rules. An
 * accepted prompt goes either straight to ShowAttNative or through the popup, whose OK button
 * leads there. ShowAttNative sets isShowATT, and while that is set ShowIosATT refuses every type,
 * Cheat included.
 */
#include "services/consent/att_controller.h"

#include <any>

#include "engine/core/log.h"
#include "game/core/config/game.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/controllers.h"
#include "services/analytics/tracking_events.h"
#include "services/controller/services_controller.h"

namespace services {

using game::core::EventList;
using game::core::TypeATT;

std::string AttDefaultMainText(const std::string& appName) {
    return "\"" + appName + "\" would like permission to track you across apps and websites owned by other companies.";
}

std::string AttDefaultSubText() { return "Your data will only be used to deliver personalized ads to you."; }

ATTController::~ATTController() { game::core::Controllers::Remove<ATTController>(this); }

void ATTController::LocateController() { game::core::Controllers::Add<ATTController>(this); }

const game::core::ATTConfig* ATTController::Config() const {
    const auto& game = Game();
    return game.attConfig ? &*game.attConfig : nullptr;
}

// The 0 given without a configuration lets no prompt through, since ShowIosATT refuses on a null
// Config before it compares counts.
int ATTController::Condition() const {
    const game::core::ATTConfig* config = Config();
    return config ? config->condition : 0;
}

void ATTController::Push(const AnalyticEvent& event) {
    if (ServicesController* services = Services()) services->PushEvent(event);
}

bool ATTController::ShowIosATT(TypeATT type, int count, int condition, Callback onClickOK, Callback onClickCancel,
                               bool isDefaultTxt) {
    const game::core::ATTConfig* config = Config();
    auto& player = PlayerData();
    if (platform != DevicePlatform::IOS || !config || config->type == TypeATT::None || player.isShowATT) return false;
    // The count may be past the threshold, not just equal to it: with condition 3, counts 3, 4 and
    // 5 pass while 2 is refused. Cheat skips both the count and the configured type.
    if (type != TypeATT::Cheat && (count < condition || type != config->type)) return false;
    if (popup) popup->SetButtons({}, {});
    if (!config->isShowPopup) {
        ShowAttNative();
        if (onClickOK) onClickOK();
        return true;
    }
    if (type != TypeATT::Cheat) {
        // ResetData clears the time at start, so the first dialog of a run needs no wait. After
        // that a coolDownInMin of 2 asks for 120 seconds since the last one, and 0 or less allows
        // no further dialog in the run, Cheat aside.
        const bool neverShown = player.lastTimeShowATTPopup == game::core::DateTime{};
        const bool cooledDown = config->coolDownInMin > 0 &&
                                game::core::DateTime::Now().SecondsSince(player.lastTimeShowATTPopup) >=
                                    config->coolDownInMin * 60.0;
        if (!neverShown && !cooledDown) return false;
    }
    // Each button goes on with its own continuation once the dialog is
    // gone, so a moment that waits for the answer is never left hanging.
    if (popup)
        popup->SetButtons(
            [this, onClickOK = std::move(onClickOK)] {
                popup->Show(false, false);
                ShowAttNative();
                Push(TrackingEvent::ATTFakeAlowed(PlayerData().showAttPopupCount, Game().abVersion));
                if (onClickOK) onClickOK();
            },
            [this, onClickCancel = std::move(onClickCancel)] {
                popup->Show(false, false);
                Push(TrackingEvent::ATTFakeDenied(PlayerData().showAttPopupCount, Game().abVersion));
                if (onClickCancel) onClickCancel();
            });
    if (popup) popup->Show(true, isDefaultTxt);
    Push(TrackingEvent::ATTFakeShow());
    // The button handlers read this count when clicked, so their events include the present
    // showing.
    ++player.showAttPopupCount;
    // A Cheat dialog leaves the time alone, so it does not start the cooldown for the configured
    // moments.
    if (type != TypeATT::Cheat) player.lastTimeShowATTPopup = game::core::DateTime::Now();
    return true;
}

void ATTController::ShowAttNative() {
    engine::log::Info("Show ATT");
    PlayerData().isShowATT = true;
    Push(TrackingEvent::ATTShow());
}

void ATTController::ResetData() {
    auto& player = PlayerData();
    player.interCount = 0;
    player.rewardCount = 0;
    player.lastTimeShowATTPopup = game::core::DateTime{};
}

void ATTController::BehaviourStart() {
    ResetData();
    auto& player = PlayerData();
    ++player.launchCount;
    ShowIosATT(TypeATT::Launch, player.launchCount, Condition());
    if (const game::core::ATTConfig* config = Config(); config && config->isShowPopup)
        ShowIosATT(TypeATT::Cheat, 0, 0, {}, {}, true);
}

void ATTController::OnEventRaise(const std::string& gameEvent, game::core::EventParam param) {
    auto& player = PlayerData();
    if (gameEvent == EventList::GamePlay::INIT_LEVEL) {
        // The threshold is compared with level + 1: a stored level of 4 counts as 5.
        ShowIosATT(TypeATT::Level, player.level + 1, Condition());
    } else if (gameEvent == EventList::Service::SHOW_INTER_DONE) {
        ++player.interCount;
        ShowIosATT(TypeATT::Inter, player.interCount, Condition());
    } else if (gameEvent == EventList::Service::SHOW_REWARD) {
        ++player.rewardCount;
        Callback next;
        // The pointer form of any_cast yields null instead of throwing when p0 is empty or holds
        // another type, and next then stays empty.
        if (const auto* action = std::any_cast<Callback>(&param.p0)) next = *action;
        // Without a prompt the reward flow goes on at once.
        if (!ShowIosATT(TypeATT::Reward, player.rewardCount, Condition(), next, next) && next) next();
    }
}

}  // namespace services
