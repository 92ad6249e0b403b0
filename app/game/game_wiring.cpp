/*
 * Joins the game controller to the play screens, popups, sound and services by filling their hook
 * fields with small lambdas, then turns key presses into button taps and reports the running state
 * as JSON. WireGameController does the bulk of it and ends by calling the helpers for lives,
 * boosters, hint skills and the live bar. The lambdas hold the controller by reference and the
 * screens as raw pointers, so both must outlive the hooks. Some hooks look up the current play
 * screen when they run, while others keep the one that was current at wiring time. The state
 * functions at the end read the same objects and change nothing.
 */
#include "app/game/game_wiring.h"

#include <array>
#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "game/core/config/game.h"
#include "game/core/config/game_switches.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/live_data.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "game/play/game_controller.h"
#include "meta/end_level/effect_coin_claim.h"
#include "meta/end_level/game_over_group.h"
#include "meta/end_level/group_game_over.h"
#include "meta/end_level/group_invalid_move.h"
#include "meta/end_level/par_line.h"
#include "meta/end_level/popup_first_end_game.h"
#include "meta/end_level/popup_progress_age.h"
#include "meta/end_level/popup_stuck.h"
#include "meta/boosters/popup_loading_hint.h"
#include "meta/boosters/booster_button.h"
#include "meta/boosters/count_time.h"
#include "meta/boosters/hint_skills.h"
#include "meta/boosters/popup_booster.h"
#include "meta/boosters/popup_buy_item.h"
#include "meta/leaderboard/leaderboard_group.h"
#include "meta/lives/count_lives.h"
#include "meta/lives/live_bar.h"
#include "meta/lives/lives_settings.h"
#include "meta/lives/popup_more_lives.h"
#include "meta/settings/popup_pause.h"
#include "meta/settings/popup_setting.h"
#include "meta/shop/effect_receive_item.h"
#include "meta/shop/popup_shop_compact.h"
#include "meta/shop/popup_shop_tab.h"
#include "meta/shop/shop_ui_group.h"
#include "meta/shop/tab_menu.h"
#include "services/controller/services_controller.h"
#include "services/abtest/ab_test_controller.h"
#include "view/effects/confetti.h"
#include "services/consent/consent_controller.h"
#include "view/playfield/game_play_group.h"
#include "view/shell/base_popup.h"
#include "view/shell/game_play_ui_group.h"
#include "view/shell/group_popup.h"
#include "view/shell/ui_group.h"
#include "view/sound/sound_controller.h"
#include "view/tube/tube.h"

namespace fizzwell {

namespace {

using game::core::EventController;
using game::core::EventList;
using game::core::Pool;

// The coin bar shown for a flight goes again a moment after the last coin.
engine::Routine HideAfterFlight(meta::EffectCoinClaim& coins, view::CoinBarUI& bar) {
    // The condition is polled, so the flight must already be under way when the routine starts, or
    // the wait ends at once. That is why playCoinFlight calls SpawnEffect before it starts this
    // routine. Both references must stay valid until the routine ends.
    co_await engine::Until{[&coins] { return !coins.IsPlaying(); }};
    co_await engine::Seconds{0.4};
    // The switch is read after the flight, not before it, so a bar that the switches have
    // meanwhile turned on stays up.
    if (!game::core::Pool::Get<game::core::Tarn::Game>().IsShowCoinBarInMain()) bar.SetActive(false);
}

// How long a win's end screen is held back so that the board stays visible. showEndScreen applies
// it to wins alone; a loss gets no delay from here.
constexpr double kWinBeatSeconds = 0.8;

// Water-ball mode is tested first and wins when both flags are set. The text goes out as tapMode
// in GameState, so whoever reads that JSON depends on these spellings.
const char* TapMode(const game::core::Tarn::Game& game) {
    if (game.isWaterBall) return "waterBall";
    return game.isMultiTube ? "multi" : "single";
}

// Gives null when the screen, its lives group or the counter component is missing, so callers need
// just one test on the result.
meta::CountLives* LivesCounter(const view::GamePlayUIGroup* screen) {
    return screen && screen->groupLives ? screen->groupLives->GetComponent<meta::CountLives>() : nullptr;
}

// The lives stock: the menu counters, the start-of-level rule and the
// more-lives popup.
void WireLives(game::play::GameController& gc, const PlayScreens& s, const meta::OpenCompactShop& openCompactShop) {
    view::UIGroup* shell = s.shell;
    meta::PopupMoreLives* popup = s.moreLives;
    // Looks the screen up on each call instead of keeping it, so the hooks built on it follow
    // whichever play screen the shell names at that moment.
    const auto current = [shell] { return LivesCounter(shell ? shell->gamePlayUIGroup() : nullptr); };
    const auto click = [sound = s.sound] {
        if (sound) sound->PlayClick();
    };
    // The services are asked for at each call, so tracking starts to work as soon as the
    // controller has them, even if that is after wiring. Until then the event is dropped.
    const auto push = [&gc](const char* name) {
        if (services::ServicesController* services = gc.Services()) services->PushTrackingEvent(name);
    };
    if (shell)
        for (view::GamePlayUIGroup* each : {shell->gamePlayUIGroupOld, shell->gamePlayUIGroupVorn}) {
            if (!each) continue;
            meta::CountLives* counter = LivesCounter(each);
            auto& own = each->hooks;
            // Asking and taking are two separate hooks on the menu path: the screen must ask
            // isOutOfLives before it calls takeLifeForLevel. TakeLifeOrOfferMore does both steps
            // together for starts from elsewhere.
            own.isOutOfLives = [] { return !meta::lives::CurrentStock().CanStartLevel(meta::lives::Now()); };
            own.takeLifeForLevel = [] { meta::lives::CurrentStock().TakeLifeForLevel(meta::lives::Now()); };
            // A screen without a counter still gets the two lives rules above, but its start and
            // stop hooks are left as they were.
            if (counter) {
                own.startLivesCounter = [counter] { counter->InitLives(); };
                own.stopLivesCounter = [counter] { counter->StopCountLives(); };
                counter->playClick = click;
                counter->pushAnalytics = push;
            }
            if (popup && counter) {
                // The menu's count rests while the popup counts; it runs
                // again when the popup closes.
                counter->openMoreLives = [popup, counter] {
                    counter->StopCountLives();
                    popup->AddAction([counter] { counter->InitLives(); }).Show();
                };
                // Copied from the counter, so it has to come after that assignment. The screen's
                // own request for the popup then stops and restarts the count in the same way.
                own.showMoreLivesPopup = counter->openMoreLives;
            }
        }
    // Has to be set before the popup block below, which copies it into showMenu; a copy taken
    // earlier would not hold this lambda.
    gc.hooks.lives.reinitLivesCounter = [current] {
        if (meta::CountLives* counter = current()) counter->InitLives();
    };
    if (popup) {
        popup->hooks.openCompactShop = openCompactShop;
        // The reward callback is handed on to the ad service. Without services it is dropped, so
        // no reward is given and no ad is shown.
        popup->hooks.requestRewardAd = [&gc](std::function<void()> onReward) {
            if (services::ServicesController* services = gc.Services()) services->ShowRewardAds(std::move(onReward));
        };
        popup->hooks.showMenu = gc.hooks.lives.reinitLivesCounter;
        popup->hooks.playClick = click;
        popup->hooks.pushAnalytics = push;
        // Shows the popup bare: unlike the menu's openMoreLives, it stops no counter and queues no
        // restart for when the popup closes.
        if (s.plainEnd) s.plainEnd->hooks.showMoreLivesPopup = [popup] { popup->Show(); };
    }
}

// Finds the row paired with a screen by comparing addresses. The first match wins, and null comes
// back when no entry belongs to that screen.
meta::HintUI* HintRowOf(const PlayScreens& s, const view::GamePlayUIGroup* screen) {
    for (const auto& each : s.playBoosters)
        if (each.screen == screen) return each.hintRow;
    return nullptr;
}

// The hint row follows the switches and the record's charges.
void RefreshHintRow(meta::HintUI* row) {
    // The test sits here so that callers can pass the result of HintRowOf straight in, even when
    // the current screen has no row.
    if (!row) return;
    row->ShowButtonGroup();
    row->SetHintButtons();
}

// The hint skills: the row of hint buttons and the hint-skill popup.
void WireHintSkills(game::play::GameController& gc, const PlayScreens& s) {
    view::UIGroup* shell = s.shell;
    // Captures a copy of the whole PlayScreens, because the lambda is called long after this
    // function has returned and the caller's object may be gone by then.
    const auto current = [shell, s] { return HintRowOf(s, shell ? shell->gamePlayUIGroup() : nullptr); };
    for (const auto& each : s.playBoosters) {
        meta::HintUI* row = each.hintRow;
        if (!row) continue;
        row->actions.openSettings = [popup = s.playSettings] {
            if (popup) popup->Show();
        };
        row->actions.undo = [&gc] { gc.OnUndoClick(); };
        row->actions.hint = [&gc] { gc.OnHintClick(); };
        row->actions.addTube = [&gc] { gc.OnAddTubeClick(); };
        row->actions.restart = [&gc] { gc.OnRestartClick(); };
        view::GamePlayUIGroup* screen = each.screen;
        // This hook refreshes the row paired with its own screen, whereas the controller's hook
        // further down looks up the current screen first. An entry with a hint row must name its
        // screen too, since the hook is stored in it without a test.
        screen->hooks.refreshHintButtons = [screen, row] {
            screen->SetActiveHintButtons();
            RefreshHintRow(row);
        };
    }
    auto& hooks = gc.hooks;
    const auto screen = [shell] { return shell ? shell->gamePlayUIGroup() : nullptr; };
    // The screen and its row are looked up independently, so a screen that has no hint row still
    // gets its buttons refreshed.
    hooks.hud.refreshHintButtons = [screen, current] {
        if (view::GamePlayUIGroup* shown = screen()) shown->SetActiveHintButtons();
        RefreshHintRow(current());
    };
    hooks.hud.setAddTubeHintDisabled = [current](bool disabled) {
        if (meta::HintUI* row = current()) row->DisableAddTube(disabled);
    };
    // Without the popup the hook stays unset, and the controller must allow for that. With it,
    // both callbacks are moved on to the popup, which then owns them.
    if (meta::PopupHintSkill* popup = s.hintSkill) {
        popup->refreshHintRow = [current] { RefreshHintRow(current()); };
        hooks.hints.showHintSkillPopup = [popup](game::core::HintSkillType type, game::play::HintBtnType button,
                                                 std::function<void()> onUse, std::function<void()> onFail,
                                                 const std::string& description) {
            popup->Show(type, button, std::move(onUse), std::move(onFail), description);
        };
    }
}

// The result points into the playBoosters of the object passed in, so it must not be kept longer
// than that object lives. The lookups in WireBoosters meet this by holding their own copy of
// PlayScreens for as long as they exist.
const meta::PlayScreenBoosters* BoostersOf(const PlayScreens& s, const view::GamePlayUIGroup* screen) {
    for (const auto& each : s.playBoosters)
        if (each.screen == screen) return &each.boosters;
    return nullptr;
}

// Maps the names the booster hooks use to the sound calls. "click" has no branch of its own: it
// lands in the last one, as does a name that is not listed, so a misspelt name is heard as a
// click.
void PlayNamedSound(view::SoundController* sound, const char* name) {
    if (!sound) return;
    // Made into a string because comparing two char pointers would compare addresses, not text.
    // The name must therefore not be null.
    const std::string which = name;
    if (which == "select")
        sound->PlaySelect();
    else if (which == "skill")
        sound->PlaySkill();
    else if (which == "skillClick")
        sound->PlayClickSkill();
    else if (which == "buy")
        sound->PlayBuy();
    else
        sound->PlayClick();
}

// The lives rule at a level start from anywhere but the menu: false when the
// stock is empty (the more-lives popup then opens).
bool TakeLifeOrOfferMore(meta::PopupMoreLives* moreLives) {
    // The same stock object is tested and then charged, and the life is taken only once the test
    // has passed. A refusal returns false even without a popup to show, so the caller must not
    // start the level on its own.
    auto stock = meta::lives::CurrentStock();
    if (!stock.CanStartLevel(meta::lives::Now())) {
        if (moreLives) moreLives->Show();
        return false;
    }
    stock.TakeLifeForLevel(meta::lives::Now());
    return true;
}

// The boosters before a level, the skills in play, their purchase popup and
// the time-mode clock.
void WireBoosters(game::play::GameController& gc, const PlayScreens& s, const meta::OpenCompactShop& openCompactShop) {
    using game::core::EventController;
    using game::core::EventList;
    using game::core::TypeBooster;
    view::UIGroup* shell = s.shell;
    meta::PopupBooster* popup = s.boosterPopup;
    meta::PopupBuyItem* buy = s.buyItem;
    view::SoundController* sound = s.sound;
    const auto current = [shell, s] { return BoostersOf(s, shell ? shell->gamePlayUIGroup() : nullptr); };
    const auto push = [&gc](const char* name) {
        if (services::ServicesController* services = gc.Services()) services->PushTrackingEvent(name);
    };
    const auto playSound = [sound](const char* name) { PlayNamedSound(sound, name); };
    const auto showBanner = [&gc] {
        if (services::ServicesController* services = gc.Services())
            services->SetActiveBanner(services::AdsEnum::BANNER_BOTTOM, true);
    };
    // Null both when the current screen has no entry and when its entry has no clock. The clock
    // hooks below test this and do nothing then.
    const auto clock = [current]() -> meta::CountTime* {
        const meta::PlayScreenBoosters* b = current();
        return b ? b->clock : nullptr;
    };

    // This lambda may capture everything by reference because it runs only inside this function.
    // The hooks it stores live on, so they copy what they need and keep just the controller by
    // reference.
    const auto wireTile = [&](meta::BoosterButton* tile) {
        if (!tile) return;
        auto& h = tile->hooks;
        // The pause raised here is matched by the RESUME_GAME in the purchase popup's resumeLevel
        // hook. Other booster types raise no pause. Init comes before Show so that the popup opens
        // with the right item already in it.
        h.openBuyItem = [buy](TypeBooster type, const std::string& sprite) {
            if (!buy) return;
            // A skill's purchase stops the level until the popup closes.
            if (type == TypeBooster::Shuffle || type == TypeBooster::Freeze || type == TypeBooster::Undo)
                EventController::RaiseEvent(EventList::GamePlay::PAUSE_GAME);
            buy->Init(sprite, type);
            buy->Show();
        };
        h.hideBoosterPopup = [popup] {
            if (popup && popup->IsShown()) popup->Hide();
        };
        // Counts as locked also when the level is paused, over or not yet begun, not just while
        // the controller's own lock is set.
        h.isClickLocked = [&gc] { return gc.IsLockClick() || gc.stateGame != game::core::StateGame::Playing; };
        // The result tells the tile whether something was really undone: with 0 moves on the board
        // it is false and the controller is not called.
        h.undo = [&gc] {
            if (gc.Board().Moves() == 0) return false;
            gc.Undo();
            return true;
        };
        h.freezeClock = [clock](float seconds) {
            if (meta::CountTime* c = clock()) c->FreezeTime(seconds);
        };
        // True stops the clock and false lets it run down again, so a caller that passes true has
        // to follow with false or the level's time stands still.
        h.holdClock = [clock](bool held) {
            meta::CountTime* c = clock();
            if (!c) return;
            if (held)
                c->StopCountTime();
            else
                c->StartDownTime();
        };
        h.pickShuffleTube = [&gc](std::function<void(bool, float)> done) { gc.SelectShuffleTube(std::move(done)); };
        h.showShuffleTutorial = [current] {
            if (const meta::PlayScreenBoosters* b = current(); b && b->shuffleHint)
                b->shuffleHint->GetNode().SetActive(true);
        };
        // Despite its name this sets the number instead of adding to it: a call with 5 followed by
        // one with 3 leaves 3.
        h.addLevelMoves = [&gc](int moves) { gc.stepBoosterMoves = moves; };
        h.playSound = playSound;
        h.pushAnalytics = push;
    };
    if (popup) {
        wireTile(popup->booster01);
        wireTile(popup->booster02);
        popup->hooks.mode = [&gc] { return gc.modeGame; };
        popup->hooks.playClick = [sound] { PlayNamedSound(sound, "click"); };
        popup->hooks.showBanner = showBanner;
    }
    // Each play screen has its own two skill tiles and clock, so all of them are wired here, and
    // the hooks pick the current one later.
    for (const auto& each : s.playBoosters) {
        wireTile(each.boosters.skill01);
        wireTile(each.boosters.skill02);
        if (meta::CountTime* c = each.boosters.clock) {
            c->hooks.isPlaying = [&gc] { return gc.stateGame == game::core::StateGame::Playing; };
            // The loss is stored before the event goes out, so whatever handles GAME_OVER finds
            // the level already marked as not won. The event carries the controller itself.
            c->hooks.timeUp = [&gc] {
                gc.SetLevelWon(false);
                EventController::RaiseEvent(EventList::GamePlay::GAME_OVER, game::core::EventParam(&gc));
            };
        }
    }
    if (buy) {
        buy->hooks.openCompactShop = openCompactShop;
        buy->hooks.showBoosterPopup = [popup] {
            if (popup) popup->Show();
        };
        // The skills are set up again before the level runs on, so that play resumes with the
        // state after the purchase.
        buy->hooks.resumeLevel = [&gc] {
            gc.InitSkill();
            EventController::RaiseEvent(EventList::GamePlay::RESUME_GAME);
        };
        buy->hooks.showBanner = showBanner;
        buy->hooks.playSound = playSound;
        buy->hooks.pushAnalytics = push;
    }

    auto& hooks = gc.hooks;
    // Pairs the first type with the first tile and the second with the second. The type is set
    // even when the tiles are to be hidden, and a missing tile is skipped without affecting the
    // other.
    hooks.boosters.initSkillButtons = [current](bool shown, TypeBooster first, TypeBooster second) {
        const meta::PlayScreenBoosters* b = current();
        if (!b) return;
        for (auto [tile, type] : {std::pair{b->skill01, first}, std::pair{b->skill02, second}}) {
            if (!tile) continue;
            tile->Init(type);
            tile->GetNode().SetActive(shown);
        }
    };
    // The counterpart of showShuffleTutorial, which turns the same node on from the skill tile.
    hooks.boosters.hideShuffleHint = [current] {
        if (const meta::PlayScreenBoosters* b = current(); b && b->shuffleHint)
            b->shuffleHint->GetNode().SetActive(false);
    };
    // In the live-bar mode the level's preview stands over the level as it
    // starts: the clock is set then, and counts once the player leaves it.
    hooks.clock.startCountdown = [clock, preview = s.levelPreview](float seconds) {
        meta::CountTime* c = clock();
        if (!c) return;
        c->InitTime(seconds);
        // With the preview up, a call with 60 sets the clock and leaves it standing. The preview's
        // onStart in WireLiveBar later calls resumeCountdown, which sets it going; without the
        // preview it runs from here.
        if (!preview || !preview->IsShown()) c->StartDownTime();
    };
    hooks.clock.stopCountdown = [clock] {
        if (meta::CountTime* c = clock()) c->StopCountTime();
    };
    // The mode is tested here because the preview's onStart calls this hook in whatever mode the
    // level has. Without the test a level outside time mode would start its clock too.
    hooks.clock.resumeCountdown = [clock, &gc] {
        if (gc.modeGame != game::core::ModeGame::Time) return;
        if (meta::CountTime* c = clock()) c->StartDownTime();
    };

    if (popup) {
        // The menu's PLAY: the boosters first, then the lives rule.
        if (shell)
            for (view::GamePlayUIGroup* each : {shell->gamePlayUIGroupOld, shell->gamePlayUIGroupVorn})
                if (each)
                    each->hooks.showBoosterPopup = [popup](std::function<void()> start) {
                        // OffClose takes the opposite of "show the close button", as the end
                        // screen's call below shows: isShowClose true becomes OffClose(false). The
                        // menu's popup therefore keeps its close button.
                        popup->OffClose(false).Show(std::move(start));
                    };
        // After the plain end screen: the next level or the same again.
        if (meta::GameOverGroup* end = s.plainEnd)
            end->hooks.showBoosterPopup = [popup, end, moreLives = s.moreLives, &gc](bool isShowClose) {
                // The lives rule sits inside the callback, so opening the booster popup costs
                // nothing and a life is taken only when the player goes on from it. On a refusal
                // the end screen has not been hidden yet and stays in place. When the life is
                // taken, that screen is hidden before INIT_LEVEL is raised.
                popup->OffClose(!isShowClose).Show([end, moreLives, &gc] {
                    if (!TakeLifeOrOfferMore(moreLives)) return;
                    if (end->IsShown()) end->Hide();
                    EventController::RaiseEvent(EventList::GamePlay::INIT_LEVEL, game::core::EventParam(&gc));
                });
            };
    }
}

// The live bar mode: the bar over the level, its popup, the level preview
// and the once-a-second tick.
// In time mode the level's clock stands still while one of these popups
// covers the field (the play screen's settings, the shop opened from them),
// as it does behind the pause popup: the player cannot pour meanwhile.
void HoldClockWhileShown(game::play::GameController& gc, const std::vector<view::BasePopup*>& popups) {
    // One flag shared by the handlers of all these popups. It records that the pause was raised
    // here, so that closing a popup does not resume a level that something else had paused. It
    // lives on the heap because the handlers outlast this function.
    auto held = std::make_shared<bool>(false);
    for (view::BasePopup* popup : popups) {
        if (!popup) continue;
        popup->onPopupShow.emplace_back([&gc, held] {
            // Acts only on a level that is running in time mode. When a second popup opens over
            // the first, the level is no longer in play, so no further pause is raised and the
            // flag keeps its value.
            if (gc.modeGame != game::core::ModeGame::Time || gc.stateGame != game::core::StateGame::Playing) return;
            *held = true;
            EventController::RaiseEvent(EventList::GamePlay::PAUSE_GAME);
        });
        // The level resumes with the last popup, not the first: if the settings close while the
        // shop is still shown, the loop finds the shop and returns, and the shop's own closing
        // then does the rest. This relies on IsShown being false already for the popup that is
        // closing when the handler runs.
        popup->onPopupHide.emplace_back([&gc, held, popups] {
            if (!*held) return;
            for (const view::BasePopup* each : popups)
                if (each && each->IsShown()) return;
            *held = false;
            // The state may have moved on while the popup was up, for instance to a new level. The
            // flag is cleared in that case too, but no resume is raised for a level that is not
            // paused.
            if (gc.stateGame == game::core::StateGame::Pause)
                EventController::RaiseEvent(EventList::GamePlay::RESUME_GAME);
        });
    }
}

void WireLiveBar(game::play::GameController& gc, const PlayScreens& s) {
    using game::play::LivePopupShowType;
    meta::LiveBarUI* bar = s.liveBar;
    meta::PopupLive* popup = s.popupLive;
    meta::PopupLevelPreview* preview = s.levelPreview;
    view::UIGroup* shell = s.shell;
    auto& hooks = gc.hooks.lives;
    hooks.refreshLiveBar = [bar, shell] {
        auto& record = Pool::Get<game::core::PlayerSecret>();
        const bool shown = Pool::Get<game::core::Tarn::Game>().isHaveLive;
        // The top bar follows the live-bar switch in both directions, so it is hidden here when
        // the mode is off. That is why this comes before the early return.
        if (shell && shell->topBar) shell->topBar->SetActive(shown);
        if (!bar || !shown) return;
        // Live data is made on first need, and only with the mode on, so a record without it stays
        // that way in other modes. It must exist before UpdateBar, which is given the contents of
        // the optional.
        if (!record.liveData) {
            record.liveData.emplace();
            record.liveData->Init();
        }
        bar->UpdateBar(*record.liveData, game::core::LiveData::LiveConfig());
    };
    // Copies the hook set just above, so the order of these two assignments matters. It refreshes
    // the bar first and the popup's purchase group only while the popup is showing.
    hooks.refreshLives = [refresh = hooks.refreshLiveBar, popup] {
        refresh();
        if (popup && popup->IsShowing) popup->UpdateBuyGroup();
    };
    if (popup) {
        hooks.showLivesRestart = [popup](std::function<void()> restart) { popup->OfferRestart(std::move(restart)); };
        hooks.showLivesPopup = [popup](LivePopupShowType type) { popup->Show(type); };
        hooks.hideLivesPopup = [popup] {
            if (popup->IsShowing) popup->Hide();
        };
        popup->onBuy = [&gc] { gc.OnBuyLivesClick(); };
    }
    if (preview) {
        hooks.hideLevelPreview = [preview] {
            if (preview->IsShown()) preview->Hide();
        };
        // The second half of startCountdown's wait: the controller handles the start first, and
        // the clock is set going only if that left the level in play. The hook is read from the
        // controller at that moment, so a later replacement is honoured.
        preview->onStart = [&gc] {
            gc.OnLevelPreviewStart();
            if (gc.stateGame == game::core::StateGame::Playing) game::play::CallHook(gc.hooks.clock.resumeCountdown);
        };
    }
    if (bar && bar->btnBar) bar->btnBar->AddListener([&gc] { gc.OnLiveBarClick(); });
    if (shell) {
        shell->showLevelPreview = [preview] {
            if (preview) preview->Show();
        };
        // Gives the shell its own copy of the hook, so this has to stay below the assignment of
        // refreshLiveBar.
        shell->refreshLiveBar = hooks.refreshLiveBar;
    }
    if (meta::CountdownController* tick = s.countdown) {
        tick->liveBar = bar;
        tick->popupLive = popup;
    }
}

}  // namespace

// Call this once. Plain hooks would merely be replaced by a second call, but the popup handlers
// and extraReceivers are appended to lists, so those would then act twice for one event.
void WireGameController(game::play::GameController& gc, const PlayScreens& s) {
    auto& hooks = gc.hooks;
    view::UIGroup* shell = s.shell;
    // Taken once, here. The display hooks below keep this screen for good, while the helpers
    // called at the end ask the shell again each time, so the switches that choose the screen must
    // be settled before wiring.
    view::GamePlayUIGroup* screen = shell ? shell->gamePlayUIGroup() : nullptr;
    view::SoundController* sound = s.sound;
    // Every path that finds the purse short opens the compact shop through
    // this, and gets `onClosed` run when the player leaves it.
    const meta::OpenCompactShop openCompactShop = [shop = s.compactShop](std::function<void()> onClosed) {
        // Without a shop the callback is dropped and does not run, so nothing may depend on it for
        // certain. It is queued before Show so that the shop already holds it when it opens.
        if (!shop) return;
        shop->AddAction(std::move(onClosed));
        shop->Show();
    };

    // Both play screens (the switches choose one per run) ask the same.
    if (shell)
        for (view::GamePlayUIGroup* each : {shell->gamePlayUIGroupOld, shell->gamePlayUIGroupVorn}) {
            if (!each) continue;
            auto& own = each->hooks;
            own.mode = [&gc] { return gc.modeGame; };
            // Writes the state directly and raises no event, so listeners are not told of the
            // return to the menu from here.
            own.enterMenuState = [&gc] { gc.stateGame = game::core::StateGame::Start; };
            own.playClick = [sound] {
                if (sound) sound->PlayClick();
            };
            own.pushAnalytics = [&gc](const char* name) {
                if (services::ServicesController* services = gc.Services()) services->PushTrackingEvent(name);
            };
            own.showBanner = [&gc] {
                if (services::ServicesController* services = gc.Services())
                    services->SetActiveBanner(game::core::AdsEnum::BANNER_BOTTOM, true);
            };
            own.showPausePopup = [pause = s.pause] {
                if (pause) pause->Show();
            };
            own.showPlaySettings = [popup = s.playSettings] {
                if (popup) popup->Show();
            };
            own.showMenuSettings = [popup = s.menuSettings] {
                if (popup) popup->Show();
            };
            // The empty argument means that nothing has to happen when the shop closes. Callers
            // that found the purse short pass a real callback instead.
            own.showShop = [openCompactShop] { openCompactShop({}); };
        }
    // The listeners are added when the controller calls this hook, not during wiring. Each call
    // adds another set, so a second one would make a single click act twice.
    hooks.shell.wireButtons = [&gc, screen] {
        if (!screen) return;
        if (screen->replayBtn) screen->replayBtn->AddListener([&gc] { gc.OnRestartClick(); });
        if (screen->adsOneTubeBtn) screen->adsOneTubeBtn->AddListener([&gc] { gc.OnAddTubeClick(); });
        if (screen->undoBtn) screen->undoBtn->AddListener([&gc] { gc.OnUndoClick(); });
        if (screen->hintBtn) screen->hintBtn->AddListener([&gc] { gc.OnHintClick(); });
    };
    hooks.shell.initShell = [shell, &gc] {
        // The run's level mode (a --switch, later the A/B groups) before
        // the menu shows it.
        gc.modeGame = Pool::Get<game::core::Tarn::Game>().modeGame;
        // The settings popup applies the build's sound and vibration
        // defaults when it sets up; until it exists the shell does.
        Pool::Get<game::core::PlayerSecret>().SetDefaultSoundAndVibrate();
        if (shell) shell->Init();
    };
    hooks.shell.relayEvent = [shell](const std::string& name, const game::core::EventParam& param) {
        if (shell) shell->OnEventRaise(name, param);
    };
    hooks.shell.setTopBarOverPopups = [shell](bool over) {
        if (shell) shell->SetTopBarSibling(over);
    };
    hooks.hud.showLevelText = [screen](int level) {
        if (screen && screen->levelTxt) screen->levelTxt->text = "LEVEL " + std::to_string(level);
    };
    // Hiding is skipped when the popup is not up, so the controller may pass false without knowing
    // whether it had been shown.
    hooks.hud.showMakingLevel = [popup = s.makingLevel](bool shown) {
        if (!popup) return;
        if (shown)
            popup->Show();
        else if (popup->IsShowing)
            popup->Hide();
    };
    hooks.hud.showUndoCount = [screen](int count) {
        if (screen) screen->SetNumberUndo(count);
    };
    hooks.hud.refreshMoveText = [screen] {
        if (screen) screen->UpdateTextMove();
    };
    hooks.shell.refreshScreen = [shell] {
        if (shell) shell->UpdateUI(Pool::Get<game::core::Tarn::Game>(), Pool::Get<game::core::PlayerSecret>());
    };
    hooks.hud.setAddTubeButtonDisabled = [screen](bool disabled) {
        if (screen) screen->DisableAdTubeBtn(disabled);
    };
    // The banner rests where the tutorial's colour rule is written: the
    // text steps aside while it shows. (A new show first completes the
    // running one, which uncovers the text; so cover after showing.)
    hooks.hud.showInvalidMove = [banner = s.invalidMove, field = s.field](const std::string& text, float moveTime,
                                                                          float stayTime) {
        if (!banner) return;
        // Runs when the banner is done and gives the tutorial text back. The field may be missing,
        // in which case the banner works alone.
        banner->Show(moveTime, stayTime, text, [field] {
            if (field) field->CoverTutText(false);
        });
        // The text is covered only if a banner really came up. Were it covered regardless, no
        // banner would be there to run the callback that uncovers it.
        if (field && banner->IsShowing()) field->CoverTutText(true);
    };
    if (meta::PopupStuck* stuck = s.stuck) {
        hooks.hud.showStuck = [stuck](const std::string& text, bool canUndo, bool canAddTube) {
            stuck->Show(text, canUndo, canAddTube);
        };
        hooks.hud.hideStuck = [stuck] {
            if (stuck->IsShown()) stuck->Hide();
        };
        // These go to the same controller methods as the play screen's buttons, so undo, an extra
        // tube and a restart follow the same rules from either place.
        stuck->onUndo = [&gc] { gc.OnUndoClick(); };
        stuck->onAddTube = [&gc] { gc.OnAddTubeClick(); };
        stuck->onRestart = [&gc] { gc.OnRestartClick(); };
    }
    hooks.shell.setClickBlocker = [shell](bool shown) {
        if (shell && shell->lockAllClick) shell->lockAllClick->SetActive(shown);
    };
    // Writes the amount to both places where a purse can be seen, since either of them may be the
    // visible one.
    hooks.money.showMoneyText = [shell, screen](std::int64_t amount) {
        if (shell && shell->coinBarUI) shell->coinBarUI->SetTextCoin(amount);
        if (screen && screen->txtCoin) screen->txtCoin->text = std::to_string(amount);
    };
    // Without the effect the controller shows the new balance at once.
    if (meta::EffectCoinClaim* coins = s.coinClaim) {
        // On the main menu the coins fly into the menu's own counter. Else
        // they fly into the coin bar, and when the switches keep it hidden
        // it shows for the flight: never both, or the player would see the
        // purse twice.
        hooks.money.playCoinFlight = [coins, shell, screen](std::int64_t from, std::int64_t to) {
            // Asks for the whole chain of parents, not just the node's own flag, because the
            // counter stays switched on inside a menu panel that is hidden.
            if (screen && screen->coinDes && screen->coinDes->ActiveInHierarchy()) {
                coins->coinDes = screen->coinDes;
                // The effect takes the difference and the final balance: going from 100 to 150
                // calls SpawnEffect(50, 150).
                coins->SpawnEffect(to - from, to);
                return;
            }
            // The target is set anew for each flight, because the one effect serves both the
            // menu's counter and the coin bar and would otherwise keep the last target.
            coins->coinDes = shell ? shell->coinDes : nullptr;
            view::CoinBarUI* bar = shell ? shell->coinBarUI : nullptr;
            // Remembered before the bar is switched on, since afterwards the same question would
            // give the other answer. A bar that was already up is left alone after the flight.
            const bool shownForFlight = bar && !bar->GetNode().ActiveSelf();
            if (shownForFlight) {
                // Fills in the old balance before the bar appears, so that it does not open on a
                // stale number.
                bar->SetTextCoin(from);
                bar->SetActive(true);
            }
            coins->SpawnEffect(to - from, to);
            if (shownForFlight) coins->StartRoutine(HideAfterFlight(*coins, *bar));
        };
        hooks.money.stopCoinFlight = [coins] { coins->StopEffect(); };
    }
    hooks.endLevel.showEndScreen = [s](game::play::EndScreen which, bool isWin) {
        // The plain screen plays its own lose sound.
        const bool ownSound = which == game::play::EndScreen::Plain && !isWin;
        // The plain screen's win is still heard from here; its loss is the single combination left
        // out, as playing it here too would sound it twice.
        if (s.sound && !ownSound) isWin ? s.sound->PlayWin() : s.sound->PlayLose();
        view::BasePopup* shown = nullptr;
        // Each case shows its screen first and then records it, so that the win's delay below
        // applies to the screen just opened. If the popup is missing, the pointer stays null and
        // the delay is skipped.
        switch (which) {
            case game::play::EndScreen::LevelGift:
                if (s.levelGift) s.levelGift->StartEffect(isWin);
                shown = s.levelGift;
                break;
            case game::play::EndScreen::ProgressAge:
                if (s.progressAge) s.progressAge->Show();
                shown = s.progressAge;
                break;
            case game::play::EndScreen::Plain:
                if (s.plainEnd) s.plainEnd->Show(isWin);
                shown = s.plainEnd;
                break;
        }
        // The solved board stays in view a beat, under its confetti, before
        // the screen (already filled in, the win already stored) covers it.
        if (isWin && shown) shown->HoldBack(kWinBeatSeconds);
    };
    // The hook is not told which end screen was used, so it goes through all three and hides those
    // that are up.
    hooks.endLevel.hideGameOverScreens = [s] {
        if (s.levelGift && s.levelGift->IsShown()) s.levelGift->Hide();
        if (s.progressAge && s.progressAge->IsShown()) s.progressAge->Hide();
        if (s.plainEnd && s.plainEnd->IsShown()) s.plainEnd->Hide();
    };
    // The par goes to the end screen that is up at the time; if none is, the outcome is dropped.
    // The controller must therefore call this after showEndScreen. Holding the outcome by
    // reference is enough because showOn is used only within this call.
    hooks.endLevel.showPar = [s](const game::play::ParOutcome& outcome) {
        const auto showOn = [&outcome](view::BasePopup* endScreen, meta::ParLine* line) {
            if (endScreen && line && endScreen->IsShown()) line->Show(outcome);
        };
        showOn(s.levelGift, s.levelGift ? s.levelGift->parLine : nullptr);
        showOn(s.progressAge, s.progressAge ? s.progressAge->parLine : nullptr);
        showOn(s.plainEnd, s.plainEnd ? s.plainEnd->parLine : nullptr);
    };
    hooks.endLevel.showFirstEndGame = [offer = s.continueOffer] {
        if (offer) offer->Show();
    };
    if (s.continueOffer) s.continueOffer->showCompactShop = openCompactShop;
    hooks.money.openShop = [openCompactShop] { openCompactShop({}); };
    if (shell && shell->coinBarUI && shell->coinBarUI->btnBar)
        shell->coinBarUI->btnBar->AddListener([openCompactShop, sound] {
            if (sound) sound->PlayClick();
            openCompactShop({});
        });
    if (s.playSettings) {
        // Opens the full tabbed shop, unlike the coin bar and the play screen's shop button, which
        // open the compact one.
        s.playSettings->openShop = [shop = s.shopTab] {
            if (shop) shop->Show();
        };
        s.playSettings->sendFeedback = [&gc] {
            if (services::ServicesController* services = gc.Services()) services->SendEmail();
        };
    }
    // Both popups go into one call so that they share one flag and know of each other. With two
    // separate calls, closing the settings would restart the clock while the shop still covered
    // the field.
    HoldClockWhileShown(gc, {s.playSettings, s.shopTab});
    if (s.shopTab) s.shopTab->effectReceiveItem = s.itemReveal;
    for (meta::MainMenuPager* pager : s.menuPagers)
        for (meta::TabMenu* entry : pager->tabs)
            if (meta::ShopUiGroup* page = entry->shopPage) {
                // The page joins the shell's extra receivers, through which it hears the game's
                // events. It is held there by raw pointer, so it must live as long as the shell's
                // list does.
                page->effectReceiveItem = s.itemReveal;
                if (shell)
                    shell->extraReceivers.push_back(
                        [page](const std::string& name, const game::core::EventParam& param) {
                            page->OnEventRaise(name, param);
                        });
            }
    // The age screen's item reward is revealed like a shop item.
    if (s.progressAge && s.itemReveal)
        s.progressAge->showItemReveal = [reveal = s.itemReveal](game::core::ShopItemType type, int id) {
            // Themes have an effect call of their own that takes a ThemeType, so the plain id is
            // cast for them. Other kinds keep the pair of type and id.
            if (type == game::core::ShopItemType::Theme)
                reveal->StartEffectTheme(static_cast<game::core::ThemeType>(id));
            else
                reveal->StartEffect(type, id);
        };
    // All three hooks are set together or not at all, so without this popup the controller finds
    // even the question whether it is showing unset.
    if (meta::PopupLoadingHint* loading = s.loadingHint) {
        hooks.hints.showHintLoading = [loading] { loading->Show(); };
        hooks.hints.hideHintLoading = [loading] {
            if (loading->IsShowing) loading->Hide();
        };
        hooks.hints.isHintLoadingShowing = [loading] { return loading->IsShowing; };
    }
    // The helpers come last because two of them copy the shop opener built above into their own
    // popups.
    WireLives(gc, s, openCompactShop);
    WireBoosters(gc, s, openCompactShop);
    WireHintSkills(gc, s);
    WireLiveBar(gc, s);
}

// The play screen is taken once, as in WireGameController. The two button hooks ignore the value
// they are given and let the screen work out its buttons again, so a switch must be stored before
// its hook is called.
void WireABTestController(services::ABTestController& ab, const PlayScreens& s,
                          std::function<void()> applySwitchSettings) {
    view::UIGroup* shell = s.shell;
    view::GamePlayUIGroup* screen = shell ? shell->gamePlayUIGroup() : nullptr;
    auto& hooks = ab.hooks;
    // Both buttons follow their switches whenever the hint buttons refresh.
    hooks.layoutAdsOneTube = [screen](bool) {
        if (screen) screen->SetActiveHintButtons();
    };
    hooks.showUndoButton = [screen](bool) {
        if (screen) screen->SetActiveHintButtons();
    };
    // Works one way: none of the hooks set here brings the button back.
    hooks.hidePlayShopButton = [screen] {
        if (screen && screen->shopBtn) screen->shopBtn->GetNode().SetActive(false);
    };
    hooks.refreshWaterBall = [field = s.field] {
        if (field) field->UpdateABTestWaterBall();
    };
    hooks.applyTheme = [field = s.field](game::core::ThemeType theme) {
        if (field) field->SetTheme(theme);
    };
    hooks.onApplied = std::move(applySwitchSettings);
}

// Needs the field but can do without the shell: the tubes get their shake sound either way. Run it
// once, after the tubes exist, because only those in the list now are wired and menuTexts is
// appended to.
void WirePlayField(const PlayScreens& s) {
    view::GamePlayGroup* field = s.field;
    if (!field) return;
    if (s.shell) {
        field->shellBackground = s.shell->backgroundTheme;
        if (view::GamePlayUIGroup* screen = s.shell->gamePlayUIGroup()) {
            field->levelText = screen->levelTxt;
            // The menu's title and the caption before its level number.
            engine::Node* menu = screen->panelMenu;
            // These texts are found by node name, so renaming "LevelRow", "Title" or "Caption" in
            // the scene raises no error here; the text is simply left out of menuTexts.
            engine::Node* levelRow = menu ? menu->Find("LevelRow") : nullptr;
            for (engine::Node* node :
                 {menu ? menu->Find("Title") : nullptr, levelRow ? levelRow->Find("Caption") : nullptr})
                if (engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr)
                    field->menuTexts.push_back(text);
        }
        // The win's confetti falls over the end screen's backdrop too: it
        // lives in the effect layer above the popups, under the coin flight.
        if (engine::Node* effects = s.shell->GetNode().Find("GroupEffect"); effects && field->confetti) {
            // The move comes first because the sibling order is counted within the new parent. As
            // first sibling the confetti is drawn beneath the rest of that layer.
            field->confetti->GetNode().SetParent(*effects);
            field->confetti->GetNode().SetAsFirstSibling();
        }
    }
    view::SoundController* sound = s.sound;
    for (view::Tube* tube : field->tubes)
        tube->shakeSound = [sound](bool on) {
            if (!sound) return;
            if (on)
                sound->PlayShake();
            else
                sound->StopLoop();
        };
}

// Answers a "back" request: it deals with the front popup if there is one, and only otherwise
// pauses a running level. One call does at most one of these.
void BackOrPause(game::play::GameController& gc, const PlayScreens& s) {
    // The popup drawn last is the one in front.
    view::BasePopup* front = nullptr;
    // Walks the children from the last to the first and stops at the first popup that is shown.
    // With 3 children it visits 2, 1 and 0; the comparison happens before the decrement, so an
    // empty layer skips the body.
    if (s.shell)
        if (view::GroupPopup* layer = s.shell->groupPopup())
            for (std::size_t i = layer->GetNode().ChildCount(); i-- > 0 && !front;)
                if (auto* popup = layer->GetNode().Child(i).GetComponent<view::BasePopup>(); popup && popup->IsShown())
                    front = popup;
    if (front) {
        // The pause popup is left through Resume, so that the level runs on, and not through its
        // close button.
        if (front == s.pause)
            s.pause->Resume(false);
        else if (front->buttonClose && front->buttonClose->GetNode().ActiveInHierarchy())
            front->buttonClose->Click();
        // Returns even when the popup had no visible close button. Such a popup absorbs the
        // request, and the level beneath is not paused behind it.
        return;
    }
    // Clicks the screen's own pause button, so the button's listeners do the pausing just as they
    // do for a tap.
    if (gc.stateGame != game::core::StateGame::Playing || !s.shell) return;
    if (view::GamePlayUIGroup* screen = s.shell->gamePlayUIGroup(); screen && screen->btnPause)
        screen->btnPause->Click();
}

namespace {

// A key presses a button the way a finger would: at the button's place,
// through whatever covers it (popups, the click blocker). A button that is
// hidden or switched off takes no key either.
bool PressLikeAFinger(engine::InputSystem& input, const engine::Button* button) {
    // True means that a tap was sent, not that the button got it: something lying over the button
    // may take the tap instead.
    if (!button || !button->interactable || !button->GetNode().ActiveInHierarchy()) return false;
    input.TapNode(button->GetNode());
    return true;
}

// The next button of the end screen that shows, if any.
const engine::Button* EndScreenNext(const PlayScreens& s) {
    if (s.levelGift && s.levelGift->IsShown()) return s.levelGift->buttonNext;
    // The plain screen serves both results, so the key goes on to the next level after a win and
    // replays after a loss.
    if (s.plainEnd && s.plainEnd->IsShown()) return s.plainEnd->isWin ? s.plainEnd->nextBtn : s.plainEnd->replayBtn;
    // This screen has no separate next button; its close button is the way on.
    if (s.progressAge && s.progressAge->IsShown()) return s.progressAge->buttonClose;
    return nullptr;
}

}  // namespace

// The index starts at 0 and counts the active tubes: with 7 of them, 0 to 6 are valid and the rest
// give false. It is also false when the tube's button is hidden or switched off.
bool TapTubeLikeAFinger(engine::InputSystem& input, const game::play::GameController& gc, int index) {
    const auto& tubes = gc.ListTubeActive();
    if (index < 0 || index >= static_cast<int>(tubes.size())) return false;
    return PressLikeAFinger(input, tubes[static_cast<std::size_t>(index)]->tubeBtn);
}

// The listener keeps the input system and the controller by reference and a copy of the screens,
// so the first two must live as long as it does. onEscape may be empty; escape then does nothing.
void AddShortcuts(engine::InputSystem& input, game::play::GameController& gc, const PlayScreens& s,
                  std::function<void()> onEscape) {
    input.AddKeyListener([&input, &gc, s, onEscape = std::move(onEscape)](const std::string& key) {
        // A key's place in this table is its tube's index: "1" is 0, "9" is 8, "0" is 9, "q" is 10
        // and "t" is 14. Inserting a key in the middle therefore shifts the tubes of all keys
        // after it.
        static constexpr std::array<const char*, 15> kTubeKeys{"1", "2", "3", "4", "5", "6", "7", "8",
                                                               "9", "0", "q", "w", "e", "r", "t"};
        for (std::size_t i = 0; i < kTubeKeys.size(); ++i)
            if (key == kTubeKeys[i]) {
                // A key beyond the last active tube is harmless, since the index is tested in the
                // call. The key counts as used either way and is not looked at further.
                TapTubeLikeAFinger(input, gc, static_cast<int>(i));
                return;
            }
        view::GamePlayUIGroup* screen = s.shell ? s.shell->gamePlayUIGroup() : nullptr;
        // Modifiers are part of the key's text, so "ctrl+r" does not match the table's "r": the
        // first restarts the level, the second taps the tube at index 13.
        if (key == "ctrl+z")
            PressLikeAFinger(input, screen ? screen->undoBtn : nullptr);
        else if (key == "ctrl+r")
            PressLikeAFinger(input, screen ? screen->replayBtn : nullptr);
        else if (key == "h")
            PressLikeAFinger(input, screen ? screen->hintBtn : nullptr);
        else if (key == "n")
            PressLikeAFinger(input, EndScreenNext(s));
        else if (key == "escape" && onEscape)
            onEscape();
    });
}

namespace {

// The player's booster and skill stocks and the live bar's lives.
nlohmann::json BoosterState(const game::core::PlayerSecret& record) {
    // Each inner pair starts with a string, which makes the JSON library build an object and not
    // an array. The keys are spelt as the record's fields are, and readers must use the same
    // spelling. A liveAmount of 0 can mean no lives left or no live data at all.
    return {{"bossterAddTube", record.bossterAddTube},
            {"bossterTime", record.bossterTime},
            {"bossterMove", record.bossterMove},
            {"skillShuffle", record.skillShuffle},
            {"skillFreeze", record.skillFreeze},
            {"skillUndo", record.skillUndo},
            {"liveAmount", record.liveData ? record.liveData->liveAmount : 0}};
}

// What the time-mode clock has left; null outside time mode.
nlohmann::json ClockSeconds(const PlayScreens& s) {
    const meta::PlayScreenBoosters* b = BoostersOf(s, s.shell ? s.shell->gamePlayUIGroup() : nullptr);
    // Judges by whether the clock is visible, not by the mode itself, so a clock that is hidden
    // for another reason also reads as null.
    if (!b || !b->clock || !b->clock->GetNode().ActiveInHierarchy()) return nullptr;
    return b->clock->time;
}

// The level made on the worker for its start (null when none), and the
// levels made so far there and, for want of a worker, on the main thread.
nlohmann::json LevelMakingState(const game::play::LevelFlow& flow) {
    const std::optional<int> making = flow.MakingLevelNumber();
    // Both sides are wrapped as JSON values because an int and a null pointer have no common type
    // for the conditional. The same form is used for the par and for the chosen colour symbols.
    return {{"making", making ? nlohmann::json(*making) : nlohmann::json(nullptr)},
            {"madeOnWorker", flow.Prefetch().MadeAhead()},
            {"madeOnMainThread", flow.Prefetch().MadeHere()}};
}

std::string LivesStatusText(const PlayScreens& s) {
    // Reads the text as it stands on the current screen's counter; a missing counter or text field
    // gives an empty string.
    const meta::CountLives* counter = LivesCounter(s.shell ? s.shell->gamePlayUIGroup() : nullptr);
    return counter && counter->txtStatusLives ? counter->txtStatusLives->text : "";
}

}  // namespace

nlohmann::json SettingsState(const game::core::PlayerSecret& record) {
    return {{"isSoundOn", record.isSoundOn},
            {"isHapticFeedback", record.isHapticFeedback},
            {"isReducedMotion", record.isReducedMotion},
            {"pourSpeed", record.PourSpeed()}};
}

// Builds a fresh snapshot on each call. The enum values go out as plain integers, so reordering
// StateGame or ModeGame would change what a reader sees without an error.
nlohmann::json GameState(const game::play::GameController& gc, const PlayScreens& s) {
    const auto& record = Pool::Get<game::core::PlayerSecret>();
    const std::optional<int> par = gc.Par().Par();
    const auto& game = Pool::Get<game::core::Tarn::Game>();
    // The level's board: its tubes (pours on their way counted as landed)
    // and the pours that led there, as [from, to, layers].
    const puzzle::Board& board = gc.Board();
    nlohmann::json tubes = board.Tubes();
    nlohmann::json moves = nlohmann::json::array();
    // A pour of 2 layers from tube 0 to tube 3 is added as [0, 3, 2], and the list keeps the order
    // of the board's log.
    for (const puzzle::Pour& pour : board.Log()) moves.push_back({pour.from, pour.to, pour.layers});
    // Names are gathered source by source: the popup group first, then the consent window, the
    // item reveal and the name entry. The order of the list therefore does not tell which one is
    // in front.
    nlohmann::json popups = nlohmann::json::array();
    if (s.shell)
        if (view::GroupPopup* layer = s.shell->groupPopup())
            for (view::BasePopup* popup : layer->ListPopup())
                if (popup->IsShown()) popups.push_back(popup->GetNode().Name());
    if (s.consent && s.consent->IsShowing()) popups.push_back(s.consent->canvasConsent->Name());
    // The reveal of a won or bought item stands over everything until claimed.
    if (s.itemReveal && s.itemReveal->IsShowing()) popups.push_back(s.itemReveal->GetNode().Name());
    // The leaderboard page's name entry stands over the page as a popup does.
    for (const meta::MainMenuPager* pager : s.menuPagers) {
        const auto* page = pager && pager->leaderBoardGroup
                               ? pager->leaderBoardGroup->GetComponent<meta::LeaderboardGroup>()
                               : nullptr;
        if (page && page->popupName && page->popupName->ActiveInHierarchy()) popups.push_back(page->popupName->Name());
    }
    // Keys copied from the record keep its spelling, "curentLives" among them, so correcting one
    // here would break whoever reads it.
    return {{"level", record.level},
            {"money", record.money},
            {"stateGame", static_cast<int>(gc.stateGame)},
            {"modeGame", static_cast<int>(gc.modeGame)},
            {"countMove", game.countMove},
            {"numUndo", gc.NumUndo()},
            {"isLockClick", gc.IsLockClick()},
            {"tapMode", TapMode(game)},
            {"tubes", tubes},
            {"moves", moves},
            // The level's proven par; null while it is searched or unproven.
            {"par", par ? nlohmann::json(*par) : nlohmann::json(nullptr)},
            {"levelMaking", LevelMakingState(gc.Flow())},
            {"activePopups", popups},
            {"curentLives", record.curentLives},
            {"livesStatus", LivesStatusText(s)},
            {"boosters", BoosterState(record)},
            {"clockSeconds", ClockSeconds(s)},
            {"invalidMove", s.invalidMove && s.invalidMove->IsShowing()},
            {"switches", game::core::Tarn::GameSwitchesJson(game)},
            {"settings", SettingsState(record)}};
}

nlohmann::json ShopState(const PlayScreens& s) {
    const auto& record = Pool::Get<game::core::PlayerSecret>();
    nlohmann::json themes = nlohmann::json::array();
    if (record.unlockedTheme)
        for (const game::core::ThemeType theme : *record.unlockedTheme) themes.push_back(static_cast<int>(theme));
    const meta::MainMenuPager* pager = nullptr;
    // Prefers a visible pager and falls back to the first in the list. With the first hidden and
    // the second visible, the first is taken and then replaced; if both are visible, the later one
    // wins. Without a shell there is no pager, and menuPage is -1.
    if (s.shell)
        for (const meta::MainMenuPager* each : s.menuPagers)
            if (each->GetNode().ActiveInHierarchy() || !pager) pager = each;
    // A list that was never set and one that is empty both come out as an empty array, so a reader
    // cannot tell them apart here.
    return {{"currentTubeType", record.currentTubeType},
            {"currentBallType", record.currentBallType},
            {"currentThemeType", static_cast<int>(record.currentThemeType)},
            {"unlockedTube", record.unlockedTube.value_or(std::vector<int>{})},
            {"unlockedBall", record.unlockedBall.value_or(std::vector<int>{})},
            {"unlockedTheme", themes},
            {"menuPage", pager ? pager->currentPage : -1},
            {"itemReveal", s.itemReveal && s.itemReveal->IsShowing()}};
}

// Reports the setting in force next to the player's own choice, which is null until one has been
// stored, so that a reader can tell a chosen value from a default.
nlohmann::json ColorSymbolsState() {
    const auto& record = Pool::Get<game::core::PlayerSecret>();
    return {{"on", record.IsColorSymbols()},
            {"chosen", record.isColorSymbols ? nlohmann::json(*record.isColorSymbols) : nlohmann::json(nullptr)},
            {"desktopDefault", game::core::PlayerSecret::ColorSymbolsDefault()}};
}

}  // namespace fizzwell
