/*
 * Keeps a tube's picture in step with its stack of colours. Init and Rebuild finish the running
 * tweens and go through Setup, which refills the stack, gives each filled slot a layer node and
 * sets the levels; Update then recuts the shown layers for the current tilt. The skin's inner
 * shape and liquid bottom drive the layers, mask, lip markers and streams alike, so the geometry
 * must be applied before levels are placed. Lifting and returning share one lock and one move
 * tween.
 */
#include "view/tube/tube.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/masks.h"
#include "engine/render/particle_emitter.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/config/game.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "view/effects/motion.h"
#include "view/skins/tube_image.h"
#include "view/tube/color_symbol.h"
#include "view/tube/tube_builder.h"

namespace view {

namespace {

template <typename T>
T* ComponentAt(const engine::Node* node) {
    return node ? node->GetComponent<T>() : nullptr;
}

// The walk starts at the node itself, so a node counts as being under itself.
bool IsUnder(const engine::Node& node, const engine::Node& root) {
    for (const engine::Node* n = &node; n; n = n->Parent())
        if (n == &root) return true;
    return false;
}

}  // namespace

TubeScale ScaleForTubeCount(int tubeCount, bool threeRows) {
    // From 13 tubes a row of two holds seven, and seven pedestals at 0.9
    // would touch; three rows at 0.9 would not fit under the top row.
    if (tubeCount >= 13 || threeRows) return {0.7f, 1.28f};
    if (tubeCount >= 9) return {0.9f, 1.08f};
    return {1, 1};
}

// Four layers of 100 and five of 80 both come to 400 units, while a larger capacity takes more
// room.
float LiquidHeightForCapacity(int capacity) { return capacity == 4 ? 100.0f : 80.0f; }

// Copies settings and game state, but not the node pointers, layer lists, running tweens or the
// movement lock, which belong to the original. Bind finds the copy's own nodes. The surface
// functions are copied, so both tubes read the same simulators.
Tube::Tube(const Tube& other)
    : engine::ComponentOf<Tube>(other),
      liquidHeight(other.liquidHeight),
      waterOut(other.waterOut),
      waterIn(other.waterIn),
      waterIdle(other.waterIdle),
      waterInSecond(other.waterInSecond),
      newDynamicWaterIn2(other.newDynamicWaterIn2),
      newDynamicWaterIn2BG(other.newDynamicWaterIn2BG),
      surfaceRise(other.surfaceRise),
      onClick(other.onClick),
      onFillEnd(other.onFillEnd),
      onShuffleEnd(other.onShuffleEnd),
      confettiAt(other.confettiAt),
      shakeSound(other.shakeSound),
      m_Stack(other.m_Stack),
      m_MaxLiquidPerTube(other.m_MaxLiquidPerTube),
      m_Id(other.m_Id),
      m_StartPosOrigin(other.m_StartPosOrigin),
      m_TubeHeight(other.m_TubeHeight),
      m_WaterStreamHeight(other.m_WaterStreamHeight),
      m_TubeDistance(other.m_TubeDistance),
      m_ColorData(other.m_ColorData),
      m_AnimData(other.m_AnimData),
      m_DynamicWaterIn(other.m_DynamicWaterIn),
      m_InnerShape(other.m_InnerShape),
      m_LiquidBottomY(other.m_LiquidBottomY) {}

void Tube::OnCreate() {
    // Bind goes first because BindTubeImage works on the tube image it finds.
    Bind();
    BindTubeImage();
}

// Finds the parts by name under this node, which serves a newly built tube and a copied one alike.
// A missing part becomes null, so users of these pointers have to check them.
void Tube::Bind() {
    using namespace tube_nodes;
    engine::Node& self = GetNode();
    tubeImage = self.GetComponent<TubeImage>();
    liquidParent = self.Find(kLiquid);
    maskImage = ComponentAt<engine::ConvexMask>(self.Find(kMask));
    tubeBot = self.Find(kTubeBot);
    tubeTop = self.Find(kTubeTop);
    topTubePos = self.Find(kTopTubePos);
    waterStream = ComponentAt<engine::Image>(self.Find(kStream));
    waterStreamFade = ComponentAt<engine::Image>(self.Find(kStreamFade));
    tubeBtn = ComponentAt<engine::Button>(self.Find(kTubeBtn));
    bubbleMaskImage = ComponentAt<engine::Image>(self.Find(kBubbleMask));
    bubbleRawImage = ComponentAt<engine::Image>(self.Find(kBubbleRaw));
    rectPourEffect = self.Find(kPourEffect);
    splashEffect = ComponentAt<engine::ParticleEmitter>(self.Find(kSplash));
    endSplashEffect = ComponentAt<engine::ParticleEmitter>(self.Find(kSplashEnd));
    surfaceBubbleEffect = ComponentAt<engine::ParticleEmitter>(self.Find(kSurfaceBubble));
    secondWaterLayer = ComponentAt<LiquidLayer>(self.Find(kSecondWater));
    m_TubeTopLeft = tubeTop ? tubeTop->Find(kTubeTopLeft) : nullptr;
    m_TubeTopRight = tubeTop ? tubeTop->Find(kTubeTopRight) : nullptr;

    // Clearing first keeps a repeated Bind from listing layers twice. Layers are numbered from 0
    // and the scan ends at the first missing number, so a gap would hide the layers after it.
    m_Liquids.clear();
    m_LiquidBlurs.clear();
    for (int slot = 0; liquidParent; ++slot) {
        LiquidLayer* layer = ComponentAt<LiquidLayer>(liquidParent->Find(kLayerPrefix + std::to_string(slot)));
        if (!layer) break;
        m_Liquids.push_back(layer);
        // Null is kept for a layer without a blur, so both lists share the same slot numbers.
        m_LiquidBlurs.push_back(layer->GetNode().Find("Blur"));
    }
    if (tubeBtn) {
        // A copied button still calls the original tube; it answers for this one.
        tubeBtn->RemoveAllListeners();
        tubeBtn->AddListener([this] {
            if (onClick) onClick(*this);
        });
    }
}

void Tube::BindTubeImage() {
    using namespace tube_nodes;
    if (!tubeImage) return;
    engine::Node& self = GetNode();
    tubeImage->glowParent = self.Find(kGlow);
    tubeImage->glassParent = self.Find(kGlass);
    tubeImage->sealParent = self.Find(kSeal);
    tubeImage->pedestalParent = self.Find(kPedestal);
    // A copied TubeImage still points at the original's images; point it at
    // the copies made with this node.
    if (!tubeImage->tube || IsUnder(tubeImage->tube->GetNode(), self)) return;
    const auto imageAt = [&](engine::Node* parent, const std::string& name) {
        return parent ? ComponentAt<engine::Image>(parent->Find(name)) : nullptr;
    };
    tubeImage->tube = imageAt(tubeImage->glassParent, "Glass");
    tubeImage->glowTube = imageAt(tubeImage->glowParent, "Glow");
    // The active pedestal is remembered as an index before the group is overwritten, because the
    // old pointer could not be matched against the copies afterwards.
    const int pedestalIndex = [&] {
        for (std::size_t i = 0; i < tubeImage->pedestalGroup.size(); ++i)
            if (tubeImage->pedestalGroup[i] == tubeImage->activePedestal) return static_cast<int>(i);
        return -1;
    }();
    for (std::size_t i = 0; i < tubeImage->pedestalGroup.size(); ++i)
        tubeImage->pedestalGroup[i] = imageAt(tubeImage->pedestalParent, "Pedestal" + std::to_string(i));
    for (std::size_t i = 0; i < tubeImage->sealTube.size(); ++i)
        tubeImage->sealTube[i] = imageAt(tubeImage->sealParent, "Seal" + std::to_string(i));
    tubeImage->activePedestal = pedestalIndex >= 0 ? tubeImage->pedestalGroup[static_cast<std::size_t>(pedestalIndex)]
                                                   : nullptr;
}

void Tube::Update(double /*deltaSeconds*/) { RefreshLiquids(); }

engine::TweenManager& Tube::Tweens() const { return GetScene()->Tweens(); }

// The pour speed is read at each call, so a change applies to the tweens made after it.
game::core::AnimationData Tube::Timings() const { return m_AnimData.AtSpeed(motion::PourSpeed()); }

const game::core::Tarn::Game& Tube::Switches() const { return game::core::Pool::Get<game::core::Tarn::Game>(); }

engine::Color Tube::ColorOf(int colorId) const { return m_ColorData.GetColor(colorId, Switches().isColorNightV1); }

// Null stands for a flat surface. Otherwise the pointer refers to a member of this tube and is
// valid only as long as the tube is.
const SurfaceHeight* Tube::SurfaceFor(WaterTexture texture) const {
    switch (texture) {
        case WaterTexture::Out: return &waterOut;
        case WaterTexture::In: return &waterIn;
        case WaterTexture::Idle: return &waterIdle;
        case WaterTexture::None: break;
    }
    return nullptr;
}

// --- queries ---

std::vector<int> Tube::ListColorId() const {
    // The stack lists its colours top first. Reversed, index i matches layer slot i: {3, 1, 1}
    // becomes {1, 1, 3}.
    const std::vector<int>& top = m_Stack.Liquids();
    return {top.rbegin(), top.rend()};
}

puzzle::TubeUndoData Tube::GetTubeData() const {
    // Colours run top first, so pours on the way go in front: {2, 1} with two layers of 2 coming
    // gives {2, 2, 2, 1}.
    puzzle::TubeUndoData data{m_Id, m_Stack.Liquids()};
    // The undo step must describe a settled position: the pours still on
    // their way count as landed.
    if (m_Stack.LayersOnTheWay() > 0)
        data.colors.insert(data.colors.begin(), static_cast<std::size_t>(m_Stack.LayersOnTheWay()),
                           m_Stack.IncomingColor());
    return data;
}

engine::Vec2 Tube::GetAnchorPos(engine::Vec2 pivot) const {
    const engine::Vec2 p = GetNode().transform.anchoredPosition;
    const engine::Vec2 size = GetNode().Size();
    // The anchored position is taken as the middle of the tube: at the origin with a size of 100
    // by 400, pivot {0, 1} gives {-50, 200}.
    return {p.x + (pivot.x - 0.5f) * size.x, p.y + (pivot.y - 0.5f) * size.y};
}

bool Tube::IsPouring() const { return m_PourOut && m_PourOut->IsAlive(); }

bool Tube::IsFilling() const { return m_LiquidIn && m_LiquidIn->IsAlive(); }

bool Tube::IsAnimating() const {
    const auto alive = [](const auto& tween) { return tween && tween->IsAlive(); };
    return alive(m_PourOut) || alive(m_LiquidIn) || alive(m_BallTween) || alive(m_MoveTween);
}

// A slot out of range gives null, so callers may pass the count minus one even for an empty tube.
LiquidLayer* Tube::Layer(int slot) const {
    return slot >= 0 && slot < LayerCount() ? m_Liquids[static_cast<std::size_t>(slot)] : nullptr;
}

// Local y grows downwards, so a fuller tube has a smaller value: with the bottom at 180 and 100
// per layer, two layers reach -20.
float Tube::SurfaceY(float n) const { return m_LiquidBottomY - n * liquidHeight; }

// --- set-up ---

void Tube::Init(int maxLiquidPerTube, float liquidHeight_, const ColorData& colorData, const std::vector<int>& colorIDs,
                DynamicWater2D* /*dynamicWaterOut*/, DynamicWater2D* dynamicWaterIn,
                const game::core::AnimationData& animData, int id) {
    // Finishing the tweens runs their completion steps, which may still change the tube, so this
    // must come before the new values are written.
    StopAllAnimations();
    m_MaxLiquidPerTube = maxLiquidPerTube;
    liquidHeight = liquidHeight_;
    m_ColorData = colorData;
    m_AnimData = animData;
    m_DynamicWaterIn = dynamicWaterIn;
    m_Id = id;
    Setup(colorIDs, false);
}

void Tube::SetUndoData(const puzzle::TubeUndoData& tubeData) {
    // Local copies keep Init from being handed references to the very members it assigns.
    const ColorData colors = m_ColorData;
    const game::core::AnimationData timings = m_AnimData;
    Init(m_MaxLiquidPerTube, liquidHeight, colors, tubeData.colors, nullptr, m_DynamicWaterIn, timings, m_Id);
}

void Tube::Rebuild() {
    // Setup refills the stack from this list, so it must be a separate copy. It holds the colours
    // as they stood before the tweens are finished.
    const std::vector<int> colors = m_Stack.Liquids();
    StopAllAnimations();
    Setup(colors, true);
}

// A fresh set-up also chooses the skin or the completed look again; a rebuild keeps the present
// look and the pours still expected.
void Tube::Setup(const std::vector<int>& colorIDsTopFirst, bool isRebuild) {
    const auto& game = Switches();
    // SurfaceY needs the liquid bottom before any level can be set, so the first set-up takes its
    // geometry from the current skin, or from a default one without a tube image.
    if (m_InnerShape.empty()) ApplySkinGeometry(tubeImage ? tubeImage->Skin() : TubeSkin{});

    // A rebuild after a fill is not a fresh start: pours that set off
    // towards this tube meanwhile are still on their way.
    const int pendingLayers = m_Stack.LayersOnTheWay();
    const int pendingColor = m_Stack.IncomingColor();
    m_Stack.SetCapacity(m_MaxLiquidPerTube);
    m_Stack.SetUp(colorIDsTopFirst);
    if (isRebuild && pendingLayers > 0) m_Stack.ExpectPour(pendingColor, pendingLayers);

    m_TubeHeight = GetNode().Size().y;
    m_WaterStreamHeight = waterStreamFade ? waterStreamFade->GetNode().Size().y : 0;
    BuildLipMarkers();

    const int count = m_Stack.Count();
    // The larger number is used so that a list longer than the capacity still gets a layer for
    // each colour.
    EnsureLayers(std::max(m_MaxLiquidPerTube, count));
    for (int i = 0; i < LayerCount(); ++i) {
        LiquidLayer& layer = *m_Liquids[static_cast<std::size_t>(i)];
        layer.mirrored = false;
        // Spare layers are hidden rather than removed, ready for a later fill.
        if (i >= count) {
            layer.Show(false);
            continue;
        }
        // Slots count from the bottom and the list from the top: with three colours, slot 0 takes
        // index 2 and slot 2 takes index 0.
        const int colorId = colorIDsTopFirst[static_cast<std::size_t>(count - 1 - i)];
        // A layer's level is its top edge, hence i + 1: the lowest layer's surface lies one liquid
        // height above the bottom.
        layer.SetLevelPoint({0, SurfaceY(static_cast<float>(i + 1))});
        layer.Show(true);
        layer.Paint(colorId, ColorOf(colorId));
        layer.texture = WaterTexture::None;
    }

    ShowWaterStream(false);
    ResetStream();
    // Comes after the loop has cleared the textures, since it picks the surfaces that ripple.
    SetWaterEffect();
    UpdateBubbleFill();
    if (bubbleRawImage && GetScene())
        bubbleRawImage->GetNode().transform.anchoredPosition.x = GetScene()->GetEffectsRandom().Range(-50.0f, 49.99f);
    SetActiveBubble(true);
    if (tubeBtn) tubeBtn->interactable = true;
    ShowSecondWaterLayer(false);

    if (!isRebuild && tubeImage) {
        if (IsSealTube() && game.isHaveSealCompletedTube) {
            tubeImage->SetTubeComplete();
        } else {
            tubeImage->SetTubeSkin();
            ApplySkinGeometry(tubeImage->Skin());
            // The skin just set may have another shape and bottom, so the levels placed above are
            // set again.
            PlaceLayersAtRest();
        }
    }
    // Comes last, so the meshes are cut to the final levels and shape without waiting for the next
    // Update.
    RefreshLiquids();
}

void Tube::EnsureLayers(int count) {
    if (!liquidParent) return;
    // Layers are only added here. After a drop in capacity the extra ones stay, and Setup hides
    // them.
    while (LayerCount() < count) {
        LiquidLayer& layer = CreateLiquidLayer(*liquidParent, tube_nodes::kLayerPrefix + std::to_string(LayerCount()));
        // Each new layer goes under the others: lower slots are drawn last,
        // over the higher ones.
        layer.GetNode().SetAsFirstSibling();
        // Sent to the front of the order again after each new layer, so it is still drawn first
        // and lies behind them all.
        if (secondWaterLayer) secondWaterLayer->GetNode().SetAsFirstSibling();
        m_Liquids.push_back(&layer);
        m_LiquidBlurs.push_back(layer.Blur());
    }
}

void Tube::BuildLipMarkers() {
    // Does nothing when Bind has found the markers or an earlier set-up has made them.
    if (!tubeTop || m_TubeTopLeft) return;
    m_TubeTopLeft = &tubeTop->AddChild(tube_nodes::kTubeTopLeft);
    m_TubeTopRight = &tubeTop->AddChild(tube_nodes::kTubeTopRight);
    for (engine::Node* marker : {m_TubeTopLeft, m_TubeTopRight}) marker->transform.sizeDelta = {};
    // ApplySkinGeometry sets this width to that of the mouth, so it must have run before the
    // markers are made.
    const float half = tubeTop->transform.sizeDelta.x / 2;
    m_TubeTopLeft->transform.anchoredPosition = {-half, 0};
    m_TubeTopRight->transform.anchoredPosition = {half, 0};
}

// Derives all that depends on the glass from one inner polygon, so the parts stay aligned. It does
// not move the layers: the caller places them afterwards, if no animation is driving them.
void Tube::ApplySkinGeometry(const TubeSkin& skin) {
    engine::Node& self = GetNode();
    self.transform.sizeDelta = skin.size;
    // Fewer than three points enclose no area. The default shape then takes over, and its lowest
    // point replaces the skin's liquid bottom.
    const bool hasShape = skin.innerShape.size() >= 3;
    m_InnerShape = hasShape ? skin.innerShape : DefaultInnerShape(skin.size);
    float top = m_InnerShape.front().y, bottom = top, left = m_InnerShape.front().x, right = left;
    for (const engine::Vec2 p : m_InnerShape) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    m_LiquidBottomY = hasShape ? skin.liquidBottomY : bottom;
    // The mouth's width just inside the top edge.
    const auto mouth = LevelChord(m_InnerShape, {0, top + 0.5f}, LevelFrame{});
    // A chord from -40 to 40 gives 40. If the line misses the shape, half of the full width stands
    // in.
    const float mouthHalf = mouth ? (mouth->second - mouth->first) / 2 : (right - left) / 2;

    if (liquidParent) liquidParent->transform.sizeDelta = skin.size;
    if (maskImage) {
        maskImage->polygon = m_InnerShape;
        maskImage->GetNode().transform.sizeDelta = skin.size;
    }
    if (tubeBot) {
        tubeBot->transform.anchoredPosition = {0, m_LiquidBottomY};
        tubeBot->transform.sizeDelta = {right - left, 0};
    }
    if (tubeTop) {
        tubeTop->transform.anchoredPosition = {0, top};
        tubeTop->transform.sizeDelta = {2 * mouthHalf, 0};
    }
    if (m_TubeTopLeft) m_TubeTopLeft->transform.anchoredPosition = {-mouthHalf, 0};
    if (m_TubeTopRight) m_TubeTopRight->transform.anchoredPosition = {mouthHalf, 0};
    // A tenth of the tube's height above the mouth: a top of -200 and a height of 400 give -240.
    if (topTubePos) topTubePos->transform.anchoredPosition = {0, top - 0.1f * skin.size.y};
    if (bubbleMaskImage) {
        bubbleMaskImage->sprite = skin.tubeMask;
        bubbleMaskImage->GetNode().transform.sizeDelta = skin.size;
    }
    m_TubeHeight = skin.size.y;
    // These two read the values set above: the stream needs the mouth and the liquid bottom, the
    // bubbles need the shape and the mask's size.
    ResetStream();
    UpdateBubbleFill();
}

void Tube::PlaceLayersAtRest() {
    // Only filled slots move. The smaller count keeps the index in range when there are fewer
    // layer nodes than colours, as in a tube without a liquid parent.
    for (int i = 0; i < std::min(liquidCount(), LayerCount()); ++i)
        m_Liquids[static_cast<std::size_t>(i)]->SetLevelPoint({0, SurfaceY(static_cast<float>(i + 1))});
}

void Tube::ResetStream() {
    // At rest the streams hang in the middle of the mouth down to the bottom;
    // a fill in the single style shows this one, and a pour moves it to its lip.
    const float top = tubeTop ? tubeTop->transform.anchoredPosition.y : -m_TubeHeight / 2;
    for (engine::Image* stream : {waterStream, waterStreamFade}) {
        if (!stream) continue;
        engine::RectTransform& t = stream->GetNode().transform;
        t.anchoredPosition = {0, top};
        t.rotation = 0;
        // From a mouth at -200 to a bottom at 180 the stream is 380 long. A bottom above the mouth
        // gives zero, not a negative length.
        t.sizeDelta.y = std::max(0.0f, m_LiquidBottomY - top);
    }
}

void Tube::SetAnchorPos(engine::Vec2 p) {
    GetNode().transform.anchoredPosition = p;
    // Where a return goes, even for a tube that was never lifted.
    m_StartPosOrigin = p;
}

// --- looks ---

void Tube::HighLightTube(bool isHighLight) {
    for (engine::Node* blur : m_LiquidBlurs)
        if (blur) blur->SetActive(!isHighLight);
    if (tubeImage) tubeImage->HighlightTube(isHighLight);
    // Rebuild fills a blur mesh only while it is active, so blurs just switched on need a fresh
    // cut.
    RefreshLiquids();
}

void Tube::ShowGlowTube(bool isActive) {
    if (tubeImage) tubeImage->ActiveGlowTube(isActive);
}

void Tube::SetTubeSkin(int index) {
    if (!tubeImage) return;
    tubeImage->SetTubeSkin(index, false);
    ApplySkinGeometry(tubeImage->Skin());
    // A pour, fill or ball flight may be moving the levels, so they are left alone until it ends.
    // A lift is not checked, as it moves the tube and not its levels.
    if (!IsPouring() && !IsFilling() && !(m_BallTween && m_BallTween->IsAlive())) PlaceLayersAtRest();
    if (IsSealTube() && Switches().isHaveSealCompletedTube) tubeImage->SetTubeComplete();
    RefreshLiquids();
}

void Tube::SetScaleTube(int tubeCount, bool threeRows) {
    const TubeScale s = ScaleForTubeCount(tubeCount, threeRows);
    GetNode().transform.scale = {s.tube, s.tube};
    // The streams sit under the tube and take its scale too: with nine tubes, 0.9 * 1.08 makes
    // about 0.97, close to full size.
    for (engine::Image* stream : {waterStream, waterStreamFade})
        if (stream) stream->GetNode().transform.scale = {s.stream, s.stream};
}

void Tube::RemoveTopLiquid() {
    // Only the stack changes here; the layer's node keeps its look until something repaints or
    // hides it.
    if (!m_Stack.IsEmpty()) m_Stack.ReleaseLayers(1);
}

void Tube::ReturnBallImmediate(int colorId) {
    // The member is emptied before the kill, so whatever the kill sets off sees no ball in flight.
    // With false, the tween does not jump to its end.
    if (auto ball = std::exchange(m_BallTween, nullptr)) ball->Kill(false);
    StopMovement();
    // A lift or return opens the lock in its completion step, which a movement stopped midway does
    // not reach, so it is opened by hand.
    m_IsLockTubeWhenReturn = false;
    // The slot comes from the stack's present count, so the returned ball must already be counted
    // there.
    if (LiquidLayer* top = Layer(liquidCount() - 1)) {
        top->Paint(colorId, ColorOf(colorId));
        top->Show(true);
    }
    RefreshLiquids();
}

void Tube::ResetAllWater() {
    for (LiquidLayer* layer : m_Liquids) layer->texture = WaterTexture::None;
}

// --- surfaces ---

void Tube::SetWaterEffectTexture(LiquidLayer* layer, WaterTexture texture) {
    if (!layer) return;
    // With the idle switch off, a rippling surface falls back to a flat one; the pour and fill
    // surfaces are not affected.
    if (texture == WaterTexture::Idle && !Switches().isHaveIdleAnimation) texture = WaterTexture::None;
    layer->texture = texture;
}

void Tube::SetAllWaterIdle(bool isActive) {
    const bool allLayers = isActive && Switches().isHaveIdleAnimationAllLayer;
    const std::vector<int> colors = ListColorId();
    const int count = std::min(static_cast<int>(colors.size()), LayerCount());
    // From the bottom, {1, 1, 3, 1} ripples at slots 1, 2 and 3. The topmost slot passes the first
    // test, so the colour above it is not read.
    for (int i = count - 1; i >= 0; --i) {
        // The top of each run of one colour ripples.
        const bool runTop = i == count - 1 ||
                            colors[static_cast<std::size_t>(i)] != colors[static_cast<std::size_t>(i) + 1];
        m_Liquids[static_cast<std::size_t>(i)]->texture = allLayers && runTop ? WaterTexture::Idle : WaterTexture::None;
    }
}

void Tube::SetWaterEffect() {
    if (m_Stack.IsEmpty()) return;
    SetAllWaterIdle(true);
    // Set after SetAllWaterIdle, which clears the top layer as well when the all-layer switch is
    // off.
    SetWaterEffectTexture(Layer(liquidCount() - 1), WaterTexture::Idle);
}

void Tube::RefreshLiquids() {
    if (!liquidParent || m_InnerShape.empty()) return;
    // Taken from the world matrix, so a turn of the tube or of a node above it leaves the surfaces
    // level on screen.
    const LevelFrame frame = ScreenLevelFrame(liquidParent->WorldMatrix());
    static const SurfaceHeight flat;
    for (LiquidLayer* layer : m_Liquids) {
        // A hidden layer keeps its old mesh; once shown, it is recut by the next refresh.
        if (!layer->IsShown()) continue;
        const SurfaceHeight* surface = SurfaceFor(layer->texture);
        layer->Rebuild(m_InnerShape, frame, surface ? *surface : flat, surfaceRise);
    }
    if (secondWaterLayer && secondWaterLayer->IsShown())
        secondWaterLayer->Rebuild(m_InnerShape, frame, waterInSecond, surfaceRise);
    PlaceSymbols(frame);
}

ColorSymbol* Tube::StreamSymbol(const engine::Image* stream) {
    const engine::Node* node = stream ? stream->GetNode().Find("Symbol") : nullptr;
    return node ? node->GetComponent<ColorSymbol>() : nullptr;
}

void Tube::PaintStream(engine::Image* stream, int colorId) {
    if (!stream) return;
    stream->color = ColorOf(colorId);
    // PlaceSymbols also reads this id: a negative one keeps the symbol hidden.
    if (ColorSymbol* symbol = StreamSymbol(stream)) symbol->colorId = colorId;
}

namespace {

// How far below the top of a stream its symbol hangs, at most.
constexpr float kStreamSymbolDrop = 90;

}  // namespace

void Tube::PlaceSymbols(const LevelFrame& frame) {
    // Read every frame, so a change in the settings shows at once.
    const bool on = game::core::Pool::Get<game::core::PlayerSecret>().IsColorSymbols();
    // Bottom up: each layer shows from its level down to the level of the
    // shown layer under it, the lowest one down to the bottom of the inside.
    float below = -1e30f;
    // Depth is measured along the screen's downward direction, so the deepest corner is the floor
    // at any tilt.
    for (const engine::Vec2 v : m_InnerShape) below = std::max(below, engine::Dot(v, frame.down));
    for (LiquidLayer* layer : m_Liquids) {
        const bool shown = layer->IsShown();
        // Called for hidden layers too, because this is what switches their symbols off. With a
        // floor at 180 and levels at 80 and -20, the bands are 80 to 180 and -20 to 80.
        layer->PlaceSymbol(m_InnerShape, frame, below, on && shown);
        if (shown) below = std::min(below, engine::Dot(layer->LevelPoint(), frame.down));
    }
    // The second fill layer is a paler copy behind the filling one.
    if (secondWaterLayer && secondWaterLayer->Symbol()) secondWaterLayer->Symbol()->GetNode().SetActive(false);
    for (engine::Image* stream : {waterStream, waterStreamFade}) {
        ColorSymbol* symbol = StreamSymbol(stream);
        if (!symbol) continue;
        // Just below where the stream leaves the lip (or enters the mouth),
        // where it falls free of both glasses.
        const float length = stream->GetNode().Size().y;
        // A third of the way down, but at least half a symbol so that it does not stick out above
        // the stream: a length of 150 gives 50, and 380 stops at 90. std::clamp needs its lower
        // bound no greater than its upper, so the symbol may be at most 180 across.
        symbol->GetNode().transform.anchoredPosition = {0, std::clamp(length / 3, symbol->size / 2, kStreamSymbolDrop)};
        // A stream no longer than its symbol could not hold it, so the symbol is hidden.
        symbol->GetNode().SetActive(on && symbol->colorId >= 0 && length > symbol->size);
    }
}

// --- bubbles and effects ---

void Tube::UpdateBubbleFill() {
    if (!bubbleMaskImage) return;
    // The first layer fills 0.221 of the mask and each further one 0.216, so four give 0.869.
    const float fill = m_Stack.IsEmpty() ? 0.0f : static_cast<float>(liquidCount() - 1) * 0.216f + 0.221f;
    bubbleMaskImage->fillAmount = fill;
    if (auto* mask = bubbleMaskImage->GetNode().GetComponent<engine::ConvexMask>()) {
        const float height = bubbleMaskImage->GetNode().Size().y;
        // Local y is zero in the middle: with a height of 400 and a fill of 0.869, the line lies
        // at 200 - 347.6 = -147.6.
        const float line = height / 2 - fill * height;
        mask->polygon = fill > 0 ? LiquidBelowLevel(m_InnerShape, {0, line}, LevelFrame{})
                                 : std::vector<engine::Vec2>{};
        // An empty polygon would mean the whole rectangle: nothing shows instead.
        if (mask->polygon.empty()) mask->polygon = {{0, 0}, {0, 0}, {0, 0}};
    }
}

void Tube::SetActiveBubble(bool isActive) {
    if (bubbleMaskImage) bubbleMaskImage->GetNode().SetActive(isActive && Switches().isHaveBubbleTube);
}

void Tube::SetActiveEffectPour(bool isActive, engine::Color waterColor) {
    const auto& game = Switches();
    for (engine::ParticleEmitter* e : {splashEffect, endSplashEffect}) {
        if (!e) continue;
        e->startColor = waterColor;
        // Fading to the same colour at zero alpha keeps the drops from changing tint as they
        // vanish.
        e->endColor = waterColor.WithAlpha(0);
    }
    // The end splash gets only its colours here; whether it emits is not touched.
    if (splashEffect) splashEffect->emitting = isActive && game.isWaterSplashOnPouring;
    if (surfaceBubbleEffect) surfaceBubbleEffect->emitting = isActive && game.isSurfaceBubbleOnPouring;
}

void Tube::SetPosEffectPour(float n) {
    // `n` counts layers as in SurfaceY and may be a fraction, so the effect can follow a moving
    // level.
    if (rectPourEffect) rectPourEffect->transform.anchoredPosition = {0, SurfaceY(n)};
}

void Tube::ShowSecondWaterLayer(bool isShow) {
    if (secondWaterLayer) secondWaterLayer->Show(isShow && Switches().isTwoWaterLayer);
}

void Tube::ShowWaterStream(bool isShow) {
    // The switch picks which of the two streams may show, so they are not on together; hiding
    // turns both off.
    const bool split = Switches().isSplitItRight;
    if (waterStream) waterStream->GetNode().SetActive(isShow && !split);
    if (waterStreamFade) waterStreamFade->GetNode().SetActive(isShow && split);
}

// --- lift and return ---

void Tube::StopMovement() {
    // Leaves the tube where it stands and does not open the lock, so a caller that cuts a lift
    // short must do that itself.
    if (m_MoveTween && m_MoveTween->IsAlive()) m_MoveTween->Kill(false);
    m_MoveTween = nullptr;
}

void Tube::AnimChooseTube(std::function<void()> afterDoneAction) {
    // While a lift or return runs, a further call does nothing, and its action is dropped rather
    // than kept for later.
    if (m_IsLockTubeWhenReturn) return;
    m_IsLockTubeWhenReturn = true;
    engine::Node& self = GetNode();
    // The pivot visits both ends only to record their positions, then goes back to the default so
    // that the origin is read with the usual pivot. This must happen before the lift moves the
    // tube.
    self.SetPivotKeepPlace({0, 0});
    m_StartPivotPosLeft = self.transform.anchoredPosition;
    self.SetPivotKeepPlace({1, 0});
    m_StartPivotPosRight = self.transform.anchoredPosition;
    self.SetPivotKeepPlace(DEFAULT_PIVOT);
    m_StartPosOrigin = self.transform.anchoredPosition;

    StopMovement();
    m_StartPos = self.WorldPosition();
    // Up on screen is a smaller y, hence the minus.
    auto lift = Tweens().MoveY(self, m_StartPosOrigin.y - kLiftHeight, Timings().timeTubeMoveUp);
    // The last sibling is drawn last, so the lifted tube lies over its neighbours.
    self.SetAsLastSibling();
    lift->OnComplete([this, done = std::move(afterDoneAction)] {
        // Opened before the action runs, so that the action can start a return at once.
        m_IsLockTubeWhenReturn = false;
        m_ChoosePos = GetNode().WorldPosition();
        if (done) done();
    });
    m_MoveTween = lift;
}

void Tube::ReturnTube(bool isImmediate, std::function<void()> onComplete) {
    if (m_IsLockTubeWhenReturn) return;
    m_IsLockTubeWhenReturn = true;
    engine::Node& self = GetNode();
    if (isImmediate) {
        StopMovement();
        self.transform.anchoredPosition = m_StartPosOrigin;
        m_IsLockTubeWhenReturn = false;
        if (onComplete) onComplete();
        return;
    }
    StopMovement();
    // Only y is animated, while the immediate path restores x as well. A pour speed of 2 halves
    // the time.
    auto back = Tweens().MoveY(self, m_StartPosOrigin.y, kReturnTime / motion::PourSpeed());
    back->OnComplete([this, done = std::move(onComplete)] {
        m_IsLockTubeWhenReturn = false;
        if (done) done();
    });
    m_MoveTween = back;
}

// --- stopping ---

void Tube::StopAllAnimations() {
    // Each running sequence jumps to its end, so its completion steps leave
    // the tube and the controller consistent.
    const auto finish = [](auto& tween) {
        // The member is emptied before the kill, so the completion steps see this tween as gone,
        // and a new one they store here is not overwritten.
        if (auto t = std::exchange(tween, nullptr); t && t->IsAlive()) t->Kill(true);
    };
    finish(m_PourOut);
    finish(m_LiquidIn);
    finish(m_BallTween);
    // Finished after the others, so a move begun by one of their completion steps is brought to
    // its end too.
    finish(m_MoveTween);
    StopSplashRoutine();
    // A shuffle's colour routines would repaint the layers afterwards.
    StopShuffleRoutines();
    EndShuffle();
}

}  // namespace view
