/*
 * Builds one tube's images once and afterwards only changes their sprites, sizes, colours and
 * visibility. Whichever public call comes first does the building, but the seal is placed from the
 * skin and index that SetTubeSkin stores, so a skin has to be applied before SetTubeComplete.
 * Skins come from the GameResources in the Pool, and the run's Game decides which pedestal and
 * seals appear.
 */
#include "view/skins/tube_image.h"

#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/registry/pool.h"

namespace view {

namespace {

engine::Image& AddImage(engine::Node& parent, const std::string& name, const std::string& sprite) {
    engine::Node& node = parent.AddChild(name);
    auto& image = node.AddComponent<engine::Image>(engine::Color{1, 1, 1, 1}, sprite);
    return image;
}

void Place(engine::Image& image, engine::Vec2 size, engine::Vec2 centre = {}) {
    image.GetNode().transform.sizeDelta = size;
    image.GetNode().transform.anchoredPosition = centre;
}

}  // namespace

// Runs once per tube, guarded by m_Built: a second run would append a second set of seals and
// pedestals. A parent left null falls back to this object's own node, so the parents must be set
// before the first call that builds.
void TubeImage::Build(const GameResources& resources) {
    m_Built = true;
    engine::Node& self = GetNode();
    engine::Node& glow = glowParent ? *glowParent : self;
    engine::Node& glass = glassParent ? *glassParent : self;
    engine::Node& seals = sealParent ? *sealParent : self;
    engine::Node& pedestals = pedestalParent ? *pedestalParent : self;
    glowTube = &AddImage(glow, "Glow", "");
    tube = &AddImage(glass, "Glass", "");
    // A seal's position in sealTube is its index in listTubeComplete, and SetTubeComplete looks it
    // up that way; the pedestals work alike.
    for (std::size_t i = 0; i < resources.listTubeComplete.size(); ++i)
        sealTube.push_back(&AddImage(seals, "Seal" + std::to_string(i), resources.listTubeComplete[i]));
    for (std::size_t i = 0; i < resources.listPedestal.size(); ++i)
        pedestalGroup.push_back(&AddImage(pedestals, "Pedestal" + std::to_string(i), resources.listPedestal[i]));
    HideAll(sealTube);
    HideAll(pedestalGroup);
    glowTube->GetNode().SetActive(false);
}

void TubeImage::HideAll(std::vector<engine::Image*>& images) {
    for (engine::Image* image : images) image->GetNode().SetActive(false);
}

void TubeImage::SetTubeSkin(int index, bool isSkinShop) {
    const auto& resources = game::core::Pool::Get<GameResources>();
    const auto& game = game::core::Pool::Get<game::core::Tarn::Game>();
    if (!m_Built) Build(resources);
    // With no tubes listed, the skin, the index and the images stay as they were.
    if (resources.listTube.empty()) return;
    m_Skin = isSkinShop ? resources.GetTubeSkinShop(index) : resources.GetTubeSkin(index, game);
    tubeSkinIndex = index;
    tube->sprite = m_Skin.tube;
    Place(*tube, m_Skin.size);
    // Read before the change so that a selected tube keeps glowing in its new skin, unless that
    // skin has no glow sprite.
    const bool glowWasOn = glowTube->GetNode().ActiveSelf();
    glowTube->sprite = m_Skin.tubeGlow;
    Place(*glowTube, m_Skin.glowSize);
    glowTube->GetNode().SetActive(glowWasOn && !m_Skin.tubeGlow.empty());
    HideAll(pedestalGroup);
    // A new skin also takes the seal away; it comes back only with the next SetTubeComplete.
    HideAll(sealTube);
    activePedestal = nullptr;
    activePedestalHeight = 0;
    // The sign is tested before the cast to an unsigned index. With 5 pedestals, index 4 shows the
    // last one, while 5 or -1 leaves activePedestal null and its height 0.
    if ((game.tubeSkinVer == 0 || game.tubeSkinVer == 1) && index >= 0 &&
        index < static_cast<int>(pedestalGroup.size())) {
        activePedestal = pedestalGroup[static_cast<std::size_t>(index)];
        Place(*activePedestal, m_Skin.pedestalSize, m_Skin.pedestalPoint);
        activePedestal->GetNode().SetActive(true);
        activePedestalHeight = m_Skin.pedestalHeight;
    }
}

void TubeImage::SetTubeComplete() {
    if (!m_Built) Build(game::core::Pool::Get<GameResources>());
    const auto& game = game::core::Pool::Get<game::core::Tarn::Game>();
    HideAll(sealTube);
    const auto show = [this](std::size_t at) {
        if (at >= sealTube.size()) return;
        engine::Image& seal = *sealTube[at];
        Place(seal, m_Skin.sealSize, m_Skin.sealPoint);
        seal.GetNode().SetActive(true);
    };
    if (game.isHaveSealCompletedTube && tubeSkinIndex >= 0) show(static_cast<std::size_t>(tubeSkinIndex));
    // Version 3 shares seal 0 between skins 0 and 1, whatever isHaveSealCompletedTube says.
    if (game.tubeSkinVer == 3 && tubeSkinIndex <= 1) show(0);
    // Raised even when no seal was shown, since SoundController takes the chime from this event.
    game::core::EventController::RaiseEvent(game::core::EventList::Sound::COMPLETE_TUBE);
}

void TubeImage::ActiveGlowTube(bool isActive) {
    if (!m_Built) Build(game::core::Pool::Get<GameResources>());
    // Before the first SetTubeSkin the glow has no sprite, so switching it on shows nothing.
    glowTube->GetNode().SetActive(isActive && !glowTube->sprite.empty());
}

void TubeImage::HighlightTube(bool isHighLight) {
    if (!m_Built) Build(game::core::Pool::Get<GameResources>());
    const engine::Color look = isHighLight ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0.4f};
    tube->color = look;
    if (activePedestal) activePedestal->color = look;
}

}  // namespace view
