/*
 * Plays a card's reveal as one tween sequence: rise, wait, squeeze, face swap, widen, callbacks.
 * tweenCurrent holds the running sequence, so a new reveal or the card's destruction can stop it.
 */
#include "meta/shop/card_base.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace meta {

engine::Vec2 CardBase::HomePosition() {
    // Latched on the first call, because OpenCard moves the card: a position read in mid-rise
    // would become a wrong home.
    if (!m_HasHome) {
        m_HasHome = true;
        m_Home = GetNode().transform.anchoredPosition;
    }
    return m_Home;
}

void CardBase::SetFaceUp(bool isFaceUp) {
    m_IsFaceUp = isFaceUp;
    if (faceUp) faceUp->SetActive(isFaceUp);
    if (faceDown) faceDown->SetActive(!isFaceUp);
}

void CardBase::FlipCard() {
    SetFaceUp(true);
    if (onFaceUp) onFaceUp();
}

void CardBase::OpenCard(std::function<void()> complete) {
    engine::Node& card = GetNode();
    const engine::Vec2 home = HomePosition();
    // An older reveal still running would fight the new one over position and scale.
    if (tweenCurrent) tweenCurrent->Kill(false);
    SetFaceUp(false);
    card.transform.scale = {1, 1};
    // y grows downwards: below is +y.
    card.transform.anchoredPosition = {home.x, home.y + kRiseFrom};
    auto& tweens = GetScene()->Tweens();
    auto rise = tweens.MoveY(card, home.y, moveDuration1);
    rise->SetEase(engine::Ease::OutQuad);
    const double half = openCardDuration / 2;
    // Only x shrinks, so the faces swap at zero width, where the jump is not seen. With 0.3 s in
    // all, each half takes 0.15 s.
    auto squeeze = tweens.To<engine::Vec2>([&card] { return card.transform.scale; },
                                           [&card](const engine::Vec2& s) { card.transform.scale = s; }, {0, 1}, half);
    auto widen = tweens.To<engine::Vec2>([&card] { return card.transform.scale; },
                                         [&card](const engine::Vec2& s) { card.transform.scale = s; }, {1, 1}, half);
    tweenCurrent = tweens.NewSequence();
    tweenCurrent->Append(rise)
        .AppendInterval(delayOpenCard)
        .Append(squeeze)
        .AppendCallback([this] { FlipCard(); })
        .Append(widen)
        .AppendCallback([this, complete = std::move(complete)] {
            if (complete) complete();
            if (onComplete) onComplete();
        });
    tweenCurrent->SetLink(card);
}

// The sequence's callbacks capture this, so it must not outlive the card.
void CardBase::OnDestroy() {
    if (tweenCurrent) tweenCurrent->Kill(false);
    tweenCurrent.reset();
}

}  // namespace meta
