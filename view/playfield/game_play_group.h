#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/core/config/game_enums.h"
#include "game/core/events/locators.h"

namespace puzzle::Solve {
class AutoSolve;
}

namespace view {

class Tube;
class DynamicWater2D;
class GenerateWave;
class Confetti;
class ConfettiDirection;
class BackgroundCanvasUI;

// Where a camera looks from and how much of the screen it draws on.
struct CameraView {
    engine::Vec2 center{540, 960};
    float zoom = 1;
    engine::Rect viewport{0, 0, 1080, 1920};
    engine::Color background{0.1f, 0.1f, 0.1f, 1};
};

// The play field: the tubes of the current level, the surface simulators,
// effects, tutorial hand and cameras. One lives for the whole app and
// registers itself in the Pool at start-up. Positions here are the play
// field's own: x right, y up from the centre of the 1080-wide field.
class GamePlayGroup : public engine::ComponentOf<GamePlayGroup>, public game::core::IGroup {
public:
    CameraView mainCamera;
    CameraView levelPreviewCamera;
    DynamicWater2D* waterOut = nullptr;
    DynamicWater2D* waterIdle = nullptr;
    engine::Node* oldWaterOut = nullptr;
    engine::Node* oldWaterIn = nullptr;
    DynamicWater2D* oldDynamicWaterIn = nullptr;
    engine::Node* newWaterOut = nullptr;
    engine::Node* newWaterIn = nullptr;
    DynamicWater2D* newDynamicWaterIn = nullptr;
    GenerateWave* newDynamicWaterOut = nullptr;
    GenerateWave* newDynamicWaterIn2 = nullptr;
    GenerateWave* newDynamicWaterIn2BG = nullptr;
    std::vector<Tube*> tubes;
    Confetti* confetti = nullptr;
    ConfettiDirection* confettiDirection = nullptr;
    engine::Text* tutTxt = nullptr;
    engine::Text* tutShuffle = nullptr;
    engine::Node* tuthandRect = nullptr;
    engine::Node* waterBall = nullptr;  // template, inactive
    engine::Node* waterBallParent = nullptr;
    engine::Node* tutGroup = nullptr;
    engine::Camera* gameplayCanvas = nullptr;  // the camera that draws the tubes
    engine::Node* curLevelTube = nullptr;
    engine::Node* nextLevelTube = nullptr;
    // The level solver the hint asks. Every play field makes its own, and it
    // goes (stopped, its worker joined) with the last holder: the field, or a
    // hint still replaying its answer.
    std::shared_ptr<puzzle::Solve::AutoSolve> autoSolve;
    BackgroundCanvasUI* background = nullptr;       // the play field's own background
    BackgroundCanvasUI* shellBackground = nullptr;  // the screen shell's
    engine::Text* levelText = nullptr;              // the play screen's level number
    std::vector<engine::Text*> menuTexts;           // the menu's title and captions, in the theme's colour too
    engine::Image* cameraFill = nullptr;            // the camera's background colour, under everything

    // The tutorial text's place: below the top row and the clock, move and
    // coin bars under it (their bottom edge is 300 canvas units down), above
    // the tutorial levels' tubes.
    static constexpr engine::Vec2 kTutTextAt{0, 580};
    static constexpr engine::Vec2 kTutTextSize{900, 140};
    static constexpr float kSlideDistance = 2000;
    static constexpr double kSlideSeconds = 0.6;

    GamePlayGroup();

    void LocateGroup() override;
    void OnDestroy() override;

    // The filling spring-mass surface of the running tap mode.
    DynamicWater2D* waterIn() const;
    void UpdateABTestWaterBall();
    void SetCameraGamePlay(bool isForLevelPreview);
    // Keeps the bottom `height` canvas units for what covers the field there
    // (the ad banner, with the bottom button bar risen above it): the field
    // is drawn scaled so that the rows' band fills the space between the
    // bars, and no tube sits under them. With the hint row shown, the band
    // also ends above the row.
    void ReserveBottom(float height);
    void SetTheme(game::core::ThemeType themeType);
    void UpdateTubeSkin();
    void UpdateTubeScale();
    void ReplaceGameplayScreen(engine::Vec2 pos);
    engine::Node* CloneNewBall();
    // Steps 1 and 2 show the hand under `target` (a tube), step 3 the colour
    // rule's text.
    void ShowTut(int index, const engine::Node* target = nullptr);
    void HideTut();
    // While a banner covers the tutorial text's place the text steps aside;
    // the tutorial's own showing and hiding go on underneath.
    void CoverTutText(bool covered);
    // Slides the next level in; `onDone` runs when the copy is in place.
    void DoCreateLevelSlide(std::function<void()> onDone = {});

    // Play-field positions (y up) to the engine's anchored positions (y down).
    static engine::Vec2 ToAnchored(engine::Vec2 fieldPosition) { return {fieldPosition.x, -fieldPosition.y}; }
    static engine::Vec2 FromAnchored(engine::Vec2 anchored) { return {anchored.x, -anchored.y}; }

private:
    void Apply(const CameraView& view);
    bool m_IsLevelPreview = false;
    // The last height ReserveBottom was given (the banner's), kept for the
    // hint row, which takes more on top of it when the switches show it.
    float m_BannerSpace = 0;
    bool m_ReserveHintRow = false;
    void ApplyTutTextShown();
    engine::TweenPtr m_HandMove;
    bool m_TutTextShown = false;
    bool m_TutTextCovered = false;
};

}  // namespace view
