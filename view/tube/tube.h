#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/core/config/animation_data.h"
#include "puzzle/level_data.h"
#include "puzzle/tube_liquids.h"
#include "view/skins/color_data.h"
#include "view/tube/liquid_layer.h"

namespace engine {
class Button;
class ConvexMask;
class Image;
class Node;
class ParticleEmitter;
class TweenManager;
}  // namespace engine

namespace game::core::Tarn {
struct Game;
}

namespace view {

class ColorSymbol;
class DynamicWater2D;
class GenerateWave;
class TubeImage;
struct TubeSkin;

enum class StateTube { Idle = 0, Shuffle = 1 };

// How much a tube and its stream are scaled for a level of this many tubes,
// laid out in three rows or not.
struct TubeScale {
    float tube = 1;
    float stream = 1;
};
TubeScale ScaleForTubeCount(int tubeCount, bool threeRows);

// The height of one layer for a capacity: four layers fill the tube at 100
// units each, any other capacity uses 80.
float LiquidHeightForCapacity(int capacity);

// The on-screen tube of the play field: its liquid layers, its tap target,
// the lift when selected, and the animations that move liquid (pour, fill,
// water ball, shuffle). It keeps the tube's colour stack in a
// puzzle::TubeLiquids and answers every rule question from it.
//
// Coordinates are the engine's (y down, rotation clockwise). The tube's own
// coordinates have their origin at the middle of the glass, like the skin's
// inner shape. The tube's pieces are child nodes found by name when the
// component is created (see tube_builder.h), so a copied tube works on its
// own pieces.
class Tube : public engine::ComponentOf<Tube> {
public:
    static constexpr engine::Vec2 DEFAULT_PIVOT{0.5f, 0.5f};
    static constexpr float RECT_POUR_MINUS = 20;
    static constexpr float START_WAVE_HEIGHT = 0.5f;
    // The single-style fill starts its waves lower.
    static constexpr float kFillWaveHeight = 0.3f;
    static constexpr double kSplashInterval = 0.8;
    static constexpr double kReturnTime = 0.2;
    // How far a lift raises the tube.
    static constexpr float kLiftHeight = 100;
    // Shakes and small corrections are tuned in scene units of a hundred
    // canvas units.
    static constexpr float kSceneUnit = 100;

    Tube() = default;
    // Settings and the colour stack only: running animations stay with the
    // original, and the pieces are found again under the copy's node.
    Tube(const Tube& other);

    // --- pieces ---
    TubeImage* tubeImage = nullptr;
    engine::ConvexMask* maskImage = nullptr;  // the inside; clips bubbles and pour particles
    engine::Node* liquidParent = nullptr;
    engine::Node* tubeBot = nullptr;  // inner bottom, as wide as the inside
    engine::Node* tubeTop = nullptr;  // the mouth
    engine::Image* waterStream = nullptr;
    engine::Image* waterStreamFade = nullptr;
    engine::Button* tubeBtn = nullptr;
    engine::Node* topTubePos = nullptr;
    engine::Image* bubbleMaskImage = nullptr;
    engine::Image* bubbleRawImage = nullptr;
    engine::Node* rectPourEffect = nullptr;
    engine::ParticleEmitter* splashEffect = nullptr;
    engine::ParticleEmitter* endSplashEffect = nullptr;
    engine::ParticleEmitter* surfaceBubbleEffect = nullptr;
    LiquidLayer* secondWaterLayer = nullptr;
    float liquidHeight = 100;

    // --- the play field's water surfaces ---
    SurfaceHeight waterOut;
    SurfaceHeight waterIn;
    SurfaceHeight waterIdle;
    SurfaceHeight waterInSecond;  // the second fill layer's surface
    GenerateWave* newDynamicWaterIn2 = nullptr;
    GenerateWave* newDynamicWaterIn2BG = nullptr;
    // Tube units per simulator unit of surface height.
    float surfaceRise = 40;

    // --- reports ---
    std::function<void(Tube&)> onClick;            // the tap target was tapped
    std::function<void(Tube&)> onFillEnd;          // a fill into this tube ended
    std::function<void(Tube&)> onShuffleEnd;       // the shuffle animation ended
    std::function<void(engine::Vec2)> confettiAt;  // burst over a completed tube (world point)
    std::function<void(bool)> shakeSound;          // the looped shake sound on or off

    StateTube stateTube = StateTube::Idle;

    void OnCreate() override;
    void Update(double deltaSeconds) override;

    // --- queries ---
    int liquidCount() const { return m_Stack.Count(); }
    int Id() const { return m_Id; }
    int MaxLiquidPerTube() const { return m_MaxLiquidPerTube; }
    // Bottom first.
    std::vector<int> ListColorId() const;
    // 0 for an empty tube.
    int TopLiquidColorId() const { return m_Stack.TopColor(); }
    bool IsTubeFull() const { return m_Stack.IsTubeFull(); }
    bool IsComplete() const { return m_Stack.IsComplete(); }
    bool IsSealTube() const { return IsComplete() && !m_Stack.IsEmpty(); }
    bool OneColor() const { return m_Stack.OneColor(); }
    bool IsCanTakeLiquid(int colorId) const { return m_Stack.IsCanTakeLiquid(colorId); }
    int ColorLiquidInComing() const { return m_Stack.IncomingColor(); }
    const puzzle::TubeLiquids& Liquids() const { return m_Stack; }
    // The stack top first, with the layers of pours still on their way on top.
    puzzle::TubeUndoData GetTubeData() const;
    engine::Vec2 GetAnchorPos(engine::Vec2 pivot) const;
    // Where SetAnchorPos put the tube: its slot, to which every return goes.
    engine::Vec2 RestAnchorPos() const { return m_StartPosOrigin; }
    bool IsLockTubeWhenReturn() const { return m_IsLockTubeWhenReturn; }
    bool IsPouring() const;
    bool IsFilling() const;
    // A lift, return, pour, fill or water ball of this tube still runs.
    bool IsAnimating() const;

    // The layer objects, bottom slot first.
    int LayerCount() const { return static_cast<int>(m_Liquids.size()); }
    LiquidLayer* Layer(int slot) const;
    const std::vector<engine::Vec2>& InnerShape() const { return m_InnerShape; }
    // The level of a surface holding n layers, in the tube's coordinates.
    float SurfaceY(float n) const;
    // The pour tilt from the lip, for a pour of k layers over the left or
    // right lip (degrees, unsigned).
    std::pair<float, float> PourAngles(bool isLeft, int k) const;

    // --- commands ---
    void Init(int maxLiquidPerTube, float liquidHeight_, const ColorData& colorData, const std::vector<int>& colorIDs,
              DynamicWater2D* dynamicWaterOut, DynamicWater2D* dynamicWaterIn,
              const game::core::AnimationData& animData, int id);
    void SetUndoData(const puzzle::TubeUndoData& tubeData);
    void SetAnchorPos(engine::Vec2 p);
    void AnimChooseTube(std::function<void()> afterDoneAction);
    void ReturnTube(bool isImmediate, std::function<void()> onComplete);
    void HighLightTube(bool isHighLight);
    void ShowGlowTube(bool isActive);
    void SetTubeSkin(int index);
    void SetScaleTube(int tubeCount, bool threeRows);
    void RemoveTopLiquid();
    void ReturnBallImmediate(int colorId);
    void ResetAllWater();

    void SetWaterEffectTexture(LiquidLayer* layer, WaterTexture texture);
    void SetAllWaterIdle(bool isActive);
    void SetWaterEffect();
    void UpdateBubbleFill();
    void SetActiveBubble(bool isActive);
    void SetActiveEffectPour(bool isActive, engine::Color waterColor);
    void SetPosEffectPour(float n);
    void ShowSecondWaterLayer(bool isShow);
    void ShowWaterStream(bool isShow);

    // --- liquid animations ---
    void LiquidOut(bool isLeft, Tube& filltube, std::function<void()> endAnimAction);
    // The pour of `layers` layers that the level's board has applied.
    void LiquidOut(bool isLeft, Tube& filltube, int layers, std::function<void()> endAnimAction);
    void LiquidIn(int liquidInColorId, float time, int countLiquidIn);
    void LiquidInMulti(int liquidInColorId, float time, int countLiquidIn);
    void AnimChooseTubeWaterBall(engine::Image* waterBall, std::function<void()> endAnimAction);
    void LiquidInWaterBall2(engine::Image* waterBall, int liquidInColorId, std::function<void()> onComplete,
                            bool isReturn);
    // Needs at least two colours in the tube; refused (false) otherwise.
    bool ShuffleRandomColor(float speedShuffle);
    // A new order of the stack, top first, whose bottom differs from the
    // current bottom; the stack itself when no such order exists.
    std::vector<int> CreateListShuffle() const;

    // Cuts every shown layer again for the current tilt and surfaces, and
    // places the colour symbols when the player has them on.
    void RefreshLiquids();
    // The symbol a stream wears (its child "Symbol").
    static ColorSymbol* StreamSymbol(const engine::Image* stream);

private:
    void Bind();
    void BindTubeImage();
    void BuildLipMarkers();
    void ApplySkinGeometry(const TubeSkin& skin);
    void PlaceLayersAtRest();
    void EnsureLayers(int count);
    // Init's body; a rebuild after a fill keeps the pours still on their way.
    void Setup(const std::vector<int>& colorIDsTopFirst, bool isRebuild);
    void StopAllAnimations();
    void StopMovement();
    void ResetStream();
    void Rebuild();
    void PlayCompleteEffects(bool isMultiStyle);
    // Colours a stream with a liquid, its symbol included.
    void PaintStream(engine::Image* stream, int colorId);
    void PlaceSymbols(const LevelFrame& frame);

    // Pour steps.
    void OnPourArrival(bool isLeft, Tube* filltube, int colorId, int k, float secondsPerLayer);
    void OnPourDone(int k);
    void OnPourEnd(const std::function<void()>& endAnimAction);
    void OnFillEnd(bool isMultiStyle, engine::Color color);
    void StartSplashRoutine();
    void StopSplashRoutine();
    engine::Routine SplashLoop();
    void SetWaveHeight(float height);
    // Counts the layers as announced before they land, so the incoming
    // colour is right even when no pour announced them.
    void TakeLayers(int colorId, int count);

    // Shuffle steps.
    void StartShake();
    void StopShake();
    engine::Routine FlickerLayer(int slot, int colorId, double seconds);
    void StopShuffleRoutines();
    void EndShuffle();

    // The animation timings at the player's pour speed, read when an
    // animation starts.
    game::core::AnimationData Timings() const;
    engine::TweenManager& Tweens() const;
    const game::core::Tarn::Game& Switches() const;
    engine::Color ColorOf(int colorId) const;
    const SurfaceHeight* SurfaceFor(WaterTexture texture) const;

    puzzle::TubeLiquids m_Stack;
    std::vector<LiquidLayer*> m_Liquids;  // by slot, bottom first
    std::vector<engine::Node*> m_LiquidBlurs;
    int m_MaxLiquidPerTube = 4;
    int m_Id = 0;
    bool m_IsLockTubeWhenReturn = false;
    engine::Vec2 m_StartPosOrigin{};
    engine::Vec2 m_StartPivotPosLeft{};
    engine::Vec2 m_StartPivotPosRight{};
    engine::Vec2 m_StartPos{};   // world, at rest
    engine::Vec2 m_ChoosePos{};  // world, lifted
    engine::Node* m_TubeTopLeft = nullptr;
    engine::Node* m_TubeTopRight = nullptr;
    float m_TubeHeight = 0;
    float m_WaterStreamHeight = 0;
    float m_TubeDistance = 400;
    int m_CountLiquidOut = 0;
    int m_CountLiquidIn = 0;
    LiquidLayer* m_LiquidFill = nullptr;
    ColorData m_ColorData;
    game::core::AnimationData m_AnimData;
    DynamicWater2D* m_DynamicWaterIn = nullptr;
    std::vector<engine::Vec2> m_InnerShape;
    float m_LiquidBottomY = 0;

    engine::TweenPtr m_MoveTween;     // lift or return
    engine::SequencePtr m_PourOut;    // the pour of this tube into another
    engine::SequencePtr m_LiquidIn;   // a fill of this tube
    engine::SequencePtr m_BallTween;  // a water ball into or out of this tube
    std::vector<engine::TweenPtr> m_ShakeTweens;
    std::vector<engine::RoutineHandle> m_ShuffleRoutines;
    engine::RoutineHandle m_SplashRoutine;
    engine::Vec2 m_ShuffleWorldPos{};
    bool m_IsShuffling = false;
};

}  // namespace view
