#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace meta {

// A card that rises face down from below, turns over and lands face up.
class CardBase : public engine::ComponentOf<CardBase> {
public:
    static constexpr float kRiseFrom = 1000;  // units below its home

    engine::Node* faceDown = nullptr;
    engine::Node* faceUp = nullptr;
    float moveDuration1 = 0.3f;
    float delayOpenCard = 0.3f;
    float openCardDuration = 0.3f;
    std::function<void()> onComplete;
    std::function<void()> onFaceUp;
    engine::SequencePtr tweenCurrent;

    // Rises to its home position over moveDuration1, waits delayOpenCard,
    // squeezes to nothing over half of openCardDuration, turns face up and
    // widens again over the other half; then `complete` and onComplete run.
    void OpenCard(std::function<void()> complete = {});
    // Turns face up now, running onFaceUp.
    void FlipCard();
    void SetFaceUp(bool isFaceUp);
    bool IsFaceUp() const { return m_IsFaceUp; }
    // The local position the card had when first asked.
    engine::Vec2 HomePosition();

    void OnDestroy() override;

private:
    bool m_IsFaceUp = false;
    bool m_HasHome = false;
    engine::Vec2 m_Home{};
};

}  // namespace meta
