#pragma once

#include <functional>
#include <string>

#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace meta {

// The banner that tells why a pour was refused: it drops in from above,
// stays a moment and leaves the way it came.
class GroupInvalidMove : public engine::ComponentOf<GroupInvalidMove> {
public:
    static constexpr float kTravel = 320;

    engine::Node* animObj = nullptr;  // the banner that slides
    engine::Text* content = nullptr;

    void Show(float timeMove, float timeStay, const std::string& msg, std::function<void()> onComplete = {});
    bool IsShowing() const;

private:
    engine::SequencePtr m_TweenShow;
};

}  // namespace meta
