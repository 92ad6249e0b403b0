#pragma once

#include <string>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace view {
class TubeImage;
}

namespace meta {

// The level gift's progress on the end screen: a gift whose shadow shrinks
// as the player's gift progress grows, the percent earned, the coins of the
// level, and the tube skin won once the gift is opened.
class GroupLevelGiftProgress : public engine::ComponentOf<GroupLevelGiftProgress> {
public:
    static constexpr double kFillSeconds = 0.5;

    engine::Image* m_GiftShadow = nullptr;  // covers the share not yet earned
    engine::Text* m_TxtPercent = nullptr;
    engine::Node* m_GiftSet = nullptr;  // the gift picture
    engine::Node* m_Tube = nullptr;     // the tube picture, shown instead once won
    view::TubeImage* tubeImg = nullptr;
    engine::Text* textMoney = nullptr;

    // Shows the gift, adds this level's share to the player's progress and
    // lets the shadow shrink from the old share to the new one.
    void SetShadowFill();
    // A full progress is spent on the spot: the gift button shows and the
    // progress starts again from nothing.
    bool CheckShowBtnGift(engine::Button* button);
    // The gift picture gives way to this tube skin.
    void ShowTube(int tubeType);

    static std::string GetTxtPercent(float fill);

private:
    void SetFill(float fill);

    engine::TweenPtr m_FillTween;
};

}  // namespace meta
