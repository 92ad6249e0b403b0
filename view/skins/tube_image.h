#pragma once

#include <vector>

#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "view/skins/game_resources.h"

namespace view {

// The graphics of one tube: glass, selection glow, a pedestal and a seal per
// skin. It builds its images on first use under the nodes it is given, so
// the tube decides the drawing order (glow, liquid, glass, seal).
class TubeImage : public engine::ComponentOf<TubeImage> {
public:
    // Where the images go; the tube creates these nodes in drawing order.
    engine::Node* glowParent = nullptr;
    engine::Node* glassParent = nullptr;
    engine::Node* sealParent = nullptr;
    engine::Node* pedestalParent = nullptr;

    engine::Image* tube = nullptr;
    engine::Image* glowTube = nullptr;
    std::vector<engine::Image*> pedestalGroup;
    std::vector<engine::Image*> sealTube;
    engine::Image* activePedestal = nullptr;
    float activePedestalHeight = 0;
    int tubeSkinIndex = 0;

    // The skin from the shop list or from the switches' list; shows its
    // glass and glow and, for skin versions 0 and 1, its pedestal.
    void SetTubeSkin(int index, bool isSkinShop);
    // The last index again, not from the shop.
    void SetTubeSkin() { SetTubeSkin(tubeSkinIndex, false); }
    // Shows the seal of a completed tube and raises the completion sound.
    void SetTubeComplete();
    void ActiveGlowTube(bool isActive);
    // White at full strength, or black at 40 % to dim the tube.
    void HighlightTube(bool isHighLight);

    // The skin last applied.
    const TubeSkin& Skin() const { return m_Skin; }

private:
    void Build(const GameResources& resources);
    void HideAll(std::vector<engine::Image*>& images);

    TubeSkin m_Skin;
    bool m_Built = false;
};

}  // namespace view
