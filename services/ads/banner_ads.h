#pragma once

#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

namespace services {

// The screen element that keeps the banner's strip free: the layout under
// the banner gives it the banner's height.
class BannerAds : public engine::ComponentOf<BannerAds> {
public:
    // Keeps the width, sets the height (canvas units).
    void SetBannerHeight(float height);
    float Height() const;

private:
    engine::RectTransform& RectTrans();
};

}  // namespace services
