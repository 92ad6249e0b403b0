#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "game/core/config/game_enums.h"

namespace meta {

// One booster or skill tile: its picture (locked, empty or stocked), the
// count, the unlock level, and the check mark of a chosen pre-level booster.
// A pre-level booster (AddTube, Clock, Step) is chosen with its toggle and
// spent when the level starts (ChangeValue); a skill (Shuffle, Freeze, Undo)
// acts when tapped. An empty stock opens the purchase popup.
class BoosterButton : public engine::ComponentOf<BoosterButton> {
public:
    engine::Image* imgBooster = nullptr;
    engine::Button* bgNumber = nullptr;  // the count badge
    engine::Node* check = nullptr;
    engine::Node* notiAdd = nullptr;
    engine::Text* txtnumberbooster = nullptr;
    engine::Text* txtnumberLevelUnlock = nullptr;
    engine::Toggle* toggle = nullptr;
    bool isSelect = false;
    game::core::TypeBooster typeBooster = game::core::TypeBooster::None;
    int numberBooster = 0;
    bool isLock = false;
    std::string spShopItem;  // the picture the purchase popup shows

    // What the tile asks of the game around it.
    struct Hooks {
        std::function<void(game::core::TypeBooster type, const std::string& sprite)> openBuyItem;
        std::function<void()> hideBoosterPopup;
        // The level's clicks are locked (an animation runs).
        std::function<bool()> isClickLocked;
        // Takes back the last pour; false when there is none.
        std::function<bool()> undo;
        std::function<void(float seconds)> freezeClock;
        // The level clock held while the player picks a tube to shuffle.
        std::function<void(bool isHeld)> holdClock;
        // Lets the player pick a tube to re-mix; reports whether it did and
        // how long the shuffle takes.
        std::function<void(std::function<void(bool isShuffle, float effectSeconds)>)> pickShuffleTube;
        std::function<void()> showShuffleTutorial;
        std::function<void(int moves)> addLevelMoves;
        std::function<void(const char* sound)> playSound;
        std::function<void(const char*)> pushAnalytics;

        template <class Visit>
        void ForEach(Visit&& visit) const {
            visit("openBuyItem", openBuyItem);
            visit("hideBoosterPopup", hideBoosterPopup);
            visit("isClickLocked", isClickLocked);
            visit("undo", undo);
            visit("freezeClock", freezeClock);
            visit("holdClock", holdClock);
            visit("pickShuffleTube", pickShuffleTube);
            visit("showShuffleTutorial", showShuffleTutorial);
            visit("addLevelMoves", addLevelMoves);
            visit("playSound", playSound);
            visit("pushAnalytics", pushAnalytics);
        }
    } hooks;

    // Wires the toggle; once, when built.
    void Wire();
    // Shows the tile for `type` (None hides it) with the player's stock.
    void Init(game::core::TypeBooster type);
    void SelectBooster(bool select);
    // At play: spends a chosen pre-level booster on the level starting.
    void ChangeValue();

private:
    void Sound(const char* name) const {
        if (hooks.playSound) hooks.playSound(name);
    }
    void Push(const char* name) const {
        if (hooks.pushAnalytics && name && *name) hooks.pushAnalytics(name);
    }
    void UseShuffle();

    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace meta
