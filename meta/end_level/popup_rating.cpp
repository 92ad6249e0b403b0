#include "meta/end_level/popup_rating.h"

#include <algorithm>

#include "engine/app/url_opener.h"
#include "engine/core/log.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"
#include "services/controller/services_controller.h"

namespace meta {

namespace {

game::core::PlayerSecret& Player() { return game::core::Pool::Get<game::core::PlayerSecret>(); }

}  // namespace

bool PopupRating::IsRatingLevel(int levelName) {
    return levelName > 0 && levelName <= kLastLevel && levelName % kLevelStep == 0;
}

void PopupRating::Push(const char* name) {
    if (auto* services = game::core::Controllers::Get<services::ServicesController>())
        services->PushTrackingEvent(name);
}

void PopupRating::OnEventRaise(const std::string& gameEvent, const game::core::EventParam&) {
    if (gameEvent == game::core::EventList::GamePlay::INIT_LEVEL) CheckShow(Player().LevelName());
}

bool PopupRating::CheckShow(int levelName) {
    auto& player = Player();
    if (player.haveAlreadyRate || !IsRatingLevel(levelName)) return false;
    if (!player.levelShowRate) player.levelShowRate.emplace();
    auto& shown = *player.levelShowRate;
    if (std::find(shown.begin(), shown.end(), levelName) != shown.end()) return false;
    shown.push_back(levelName);
    Show();
    Push("PopupRatingShow");
    return true;
}

void PopupRating::OnRateClick() {
    Push("PopupRatingClickLoveIt");
    Player().haveAlreadyRate = true;
    // Only an https page is ever handed on, whatever opener is installed.
    if (!engine::IsSafeHttpsUrl(storePageUrl))
        engine::log::Warn("Store page \"{}\" is not an https address; not opened", storePageUrl);
    else if (!urlOpener || !urlOpener(storePageUrl))
        engine::log::Warn("The store page could not be opened");
    Hide();
}

void PopupRating::OnNoThankClick() {
    Push("PopupRatingClickNoThank");
    Player().haveAlreadyRate = true;
    Hide();
}

}  // namespace meta
