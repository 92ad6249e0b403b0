/*
 * Keeps the strip's height in the node's own sizeDelta.y, with no second copy that could fall out
 * of step.
 */
#include "services/ads/banner_ads.h"

#include "engine/scene/node.h"

namespace services {

engine::RectTransform& BannerAds::RectTrans() { return GetNode().transform; }

void BannerAds::SetBannerHeight(float height) { RectTrans().sizeDelta.y = height; }

float BannerAds::Height() const { return GetNode().transform.sizeDelta.y; }

}  // namespace services
