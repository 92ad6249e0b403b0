#pragma once

#include "engine/core/math.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace meta {

// The banner of an end screen: two ribbons sweep in from opposite sides
// while the title and the crown pop up.
class GroupGameOverWinLose : public engine::ComponentOf<GroupGameOverWinLose> {
public:
    engine::Node* rectangle1 = nullptr;
    engine::Node* rectangle2 = nullptr;
    engine::Text* textWinLost = nullptr;
    engine::Node* imageCrown = nullptr;
    float effectDuration = 0.3f;
    float rect2StartY = 100;

    // Replays the entrance from the start, cutting a running one short.
    void ShowTween();

private:
    void KillTweens();

    engine::Vec2 m_Rect1Home{};
    engine::Vec2 m_Rect2Home{};
    engine::TweenPtr m_TweenRect1;
    engine::TweenPtr m_TweenRect2;
    engine::TweenPtr m_TweenText;
    engine::TweenPtr m_TweenCrown;
};

}  // namespace meta
