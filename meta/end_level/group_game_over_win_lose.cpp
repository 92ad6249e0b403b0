/*
 * Plays the entrance of an end screen's banner: two ribbons slide home from opposite sides while
 * the title and the crown grow from a tenth of their size. ShowTween notes where the ribbons rest,
 * stops what is still running, then puts each part at its start and tweens it from there. A part
 * that is not set is skipped.
 */
#include "meta/end_level/group_game_over_win_lose.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "view/effects/motion.h"

namespace meta {

namespace {

constexpr float kOffScreen = 1500;
constexpr engine::Vec2 kPopStart{0.1f, 0.1f};

bool IsZero(engine::Vec2 v) { return v.x == 0 && v.y == 0; }

}  // namespace

void GroupGameOverWinLose::KillTweens() {
    for (engine::TweenPtr* tween : {&m_TweenRect1, &m_TweenRect2, &m_TweenText, &m_TweenCrown}) {
        if (*tween) (*tween)->Kill(false);
        tween->reset();
    }
}

void GroupGameOverWinLose::ShowTween() {
    engine::Scene* scene = GetScene();
    if (!scene) return;
    // A home of exactly zero means it has not been taken yet: the ribbons
    // may be laid out after the first show.
    if (rectangle1 && IsZero(m_Rect1Home)) m_Rect1Home = rectangle1->transform.anchoredPosition;
    if (rectangle2 && IsZero(m_Rect2Home)) m_Rect2Home = rectangle2->transform.anchoredPosition;
    KillTweens();
    auto& tweens = scene->Tweens();
    const double seconds = view::motion::SlideSeconds(effectDuration);
    if (rectangle1) {
        rectangle1->transform.anchoredPosition = {kOffScreen, 0};
        m_TweenRect1 = tweens.Move(*rectangle1, m_Rect1Home, seconds);
    }
    if (rectangle2) {
        // With the default rect2StartY this is (-1500, -100).
        rectangle2->transform.anchoredPosition = {-kOffScreen, -rect2StartY};
        m_TweenRect2 = tweens.Move(*rectangle2, m_Rect2Home, seconds);
    }
    if (textWinLost) {
        engine::Node& text = textWinLost->GetNode();
        text.transform.scale = kPopStart;
        m_TweenText = tweens.Scale(text, {1, 1}, seconds);
        // Reduced motion swaps the elastic swing for a plain slowing down.
        m_TweenText->SetEase(view::motion::IsReduced() ? engine::Ease::OutQuad : engine::Ease::InOutElastic);
    }
    if (imageCrown) {
        imageCrown->transform.scale = kPopStart;
        m_TweenCrown = tweens.Scale(*imageCrown, {1, 1}, seconds);
    }
}

}  // namespace meta
