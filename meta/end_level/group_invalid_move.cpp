/*
 * Slides a message banner down into view, holds it, slides it back up and switches it off. One
 * sequence carries the whole run, so a new message first ends the one before, and the banner's
 * active flag doubles as the showing state.
 */
#include "meta/end_level/group_invalid_move.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace meta {

bool GroupInvalidMove::IsShowing() const { return animObj && animObj->ActiveSelf(); }

// Times of 0.3 and 1 give a run of 0.3 + 1 + 0.3 = 1.6 seconds. Without a banner or a scene,
// onComplete is not called.
void GroupInvalidMove::Show(float timeMove, float timeStay, const std::string& msg, std::function<void()> onComplete) {
    if (!animObj || !GetScene()) return;
    if (m_TweenShow) {
        m_TweenShow->Kill(true);
        m_TweenShow.reset();
    }
    if (content) content->text = msg;
    engine::Node& banner = *animObj;
    // Screen y grows downwards: "up" is negative.
    banner.transform.anchoredPosition.y = -kTravel;
    banner.SetActive(true);
    auto& tweens = GetScene()->Tweens();
    auto in = tweens.MoveY(banner, 0, timeMove);
    in->SetEase(engine::Ease::OutBack);
    auto out = tweens.MoveY(banner, -kTravel, timeMove);
    out->SetEase(engine::Ease::InBack);
    m_TweenShow = tweens.NewSequence();
    m_TweenShow->Append(in).AppendInterval(timeStay).Append(out).AppendCallback(
        [&banner, done = std::move(onComplete)] {
            // Off before done runs, so IsShowing already answers false there.
            banner.SetActive(false);
            if (done) done();
        });
}

}  // namespace meta
