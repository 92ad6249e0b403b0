#include "view/playfield/game_play_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/config/game.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "puzzle/solver/auto_solve.h"
#include "view/effects/motion.h"
#include "view/layout/tube_layout.h"
#include "view/playfield/background_canvas_ui.h"
#include "view/skins/game_resources.h"
#include "view/tube/tube.h"
#include "view/water/dynamic_water_2d.h"

namespace view {

namespace {

const game::core::Tarn::Game& Switches() { return game::core::Pool::Get<game::core::Tarn::Game>(); }

bool HintLayout(const game::core::Tarn::Game& game) {
    return game.isHaveHintBuyImmediately || game.isHaveHintUseImmediately || game.isHaveHintWithPopupUse;
}

// How far the hint row (its buttons' badges included) reaches above the
// rows' band's bottom edge: the row stands 420 units over the bottom bar's
// foot and its badges 84 above its middle; the band ends 225 over the foot.
constexpr float kHintRowSpace = 420 + 84 + 16 - (1920.0f / 2 + kRowsBandBottom);

}  // namespace

GamePlayGroup::GamePlayGroup() : autoSolve(std::make_shared<puzzle::Solve::AutoSolve>()) {}

void GamePlayGroup::LocateGroup() {
    // The scene owns the play field; the Pool only points at it.
    game::core::Pool::Set(std::shared_ptr<GamePlayGroup>(this, [](GamePlayGroup*) {}));
}

void GamePlayGroup::OnDestroy() {
    if (game::core::Pool::Has<GamePlayGroup>() && &game::core::Pool::Get<GamePlayGroup>() == this)
        game::core::Pool::Set(std::make_shared<GamePlayGroup>());
}

DynamicWater2D* GamePlayGroup::waterIn() const {
    return Switches().isWaterBall ? newDynamicWaterIn : oldDynamicWaterIn;
}

void GamePlayGroup::UpdateABTestWaterBall() {
    const bool ball = Switches().isWaterBall;
    for (engine::Node* node : {newWaterOut, newWaterIn})
        if (node) node->SetActive(ball);
    for (engine::Node* node : {oldWaterIn, oldWaterOut})
        if (node) node->SetActive(!ball);
}

void GamePlayGroup::Apply(const CameraView& view) {
    if (!gameplayCanvas) return;
    gameplayCanvas->center = view.center;
    gameplayCanvas->zoom = view.zoom;
    gameplayCanvas->viewport = view.viewport;
    if (cameraFill) cameraFill->color = view.background;
}

void GamePlayGroup::SetCameraGamePlay(bool isForLevelPreview) {
    m_IsLevelPreview = isForLevelPreview;
    Apply(isForLevelPreview ? levelPreviewCamera : mainCamera);
}

void GamePlayGroup::ReserveBottom(float height) {
    constexpr float kCanvasHeight = 1920;
    m_BannerSpace = height;
    // The field is still drawn behind the hint row and the bottom bar, down
    // to the banner.
    const float viewEnd = kCanvasHeight - std::clamp(height, 0.0f, kCanvasHeight / 2);
    if (m_ReserveHintRow) height = std::max(height, 0.0f) + kHintRowSpace;
    // The rows' band between the button bars, in canvas units from the top:
    // the top bar stays, the bottom bar rises by `height`, and the rows are
    // laid out for the band at full height.
    constexpr float kBandTop = kCanvasHeight / 2 - kRowsBandTop;
    constexpr float kBandHeight = kRowsBandTop - kRowsBandBottom;
    const float reserved = std::clamp(height, 0.0f, kCanvasHeight / 2);
    const float zoom = (kBandHeight - reserved) / kBandHeight;
    // Scaled about the band's top edge, so that the band fills the space
    // the bars leave; the viewport ends at the banner.
    const float middle = kBandTop + (kCanvasHeight / 2 - kBandTop) * zoom;
    mainCamera.viewport = {0, 0, kPlayFieldWidth, viewEnd};
    mainCamera.center = {kPlayFieldWidth / 2, kCanvasHeight / 2 + (mainCamera.viewport.h / 2 - middle) / zoom};
    mainCamera.zoom = zoom;
    // The theme's art, a field high, is stretched a little to reach the
    // viewport's edges, which now show more than the field's height.
    const float shownHalf = std::max(
        std::abs(mainCamera.center.y - kCanvasHeight / 2) + mainCamera.viewport.h / 2 / zoom, kCanvasHeight / 2);
    if (background) {
        background->GetNode().transform.scale.y = shownHalf / (kCanvasHeight / 2);
        // And across, for the narrower field a smaller zoom draws.
        background->GetNode().transform.scale.x = 1 / zoom;
    }
    if (!m_IsLevelPreview) Apply(mainCamera);
}

void GamePlayGroup::SetTheme(game::core::ThemeType themeType) {
    engine::log::Info("SetTheme: {}", static_cast<int>(themeType));
    game::core::Pool::Get<game::core::PlayerSecret>().currentThemeType = themeType;
    if (background) background->SetTheme(themeType);
    if (shellBackground) shellBackground->SetTheme(themeType);
    const ThemeParam* theme = game::core::Pool::Get<GameResources>().themeData.GetThemeParamByType(themeType);
    if (!theme) return;
    mainCamera.background = levelPreviewCamera.background = theme->cameraColor;
    if (cameraFill) cameraFill->color = theme->cameraColor;
    if (tutTxt) tutTxt->color = theme->textMainColor;
    if (levelText) levelText->color = theme->textMainColor;
    for (engine::Text* text : menuTexts)
        if (text) text->color = theme->textMainColor;
}

void GamePlayGroup::UpdateTubeSkin() {
    const int skin = game::core::Pool::Get<game::core::PlayerSecret>().currentTubeType;
    for (Tube* tube : tubes)
        if (tube) tube->SetTubeSkin(skin);
}

void GamePlayGroup::UpdateTubeScale() {
    // Scaled by how many tubes the level shows.
    int shown = 0;
    for (Tube* tube : tubes)
        if (tube && tube->GetNode().ActiveSelf()) ++shown;
    const bool threeRows = GetLineUpTube(shown, Switches().isCanShow3Row).size() == 3;
    for (Tube* tube : tubes)
        if (tube) tube->SetScaleTube(shown, threeRows);
}

void GamePlayGroup::ReplaceGameplayScreen(engine::Vec2 pos) {
    // With the hint row the rows' band ends above it, banner or none; the
    // tutorial (placed at an offset) keeps the band whole, its one row sits
    // high and its text keeps its place under the top row.
    const bool hintRow = HintLayout(Switches()) && pos.x == 0 && pos.y == 0;
    if (hintRow != m_ReserveHintRow) {
        m_ReserveHintRow = hintRow;
        ReserveBottom(m_BannerSpace);
    }
    if (!HintLayout(Switches())) return;
    for (engine::Node* node : {waterBallParent, tutGroup})
        if (node) node->transform.anchoredPosition = ToAnchored(pos);
    // The hand follows the tubes; the text keeps its place on the screen, or
    // it would rise into the top row.
    if (tutTxt) tutTxt->GetNode().transform.anchoredPosition = ToAnchored(kTutTextAt - pos);
}

engine::Node* GamePlayGroup::CloneNewBall() {
    if (!waterBall || !waterBallParent) return nullptr;
    engine::Node& ball = waterBall->Instantiate(*waterBallParent);
    ball.SetActive(true);
    return &ball;
}

void GamePlayGroup::ShowTut(int index, const engine::Node* target) {
    HideTut();
    if (!tuthandRect || !tutTxt) return;
    if (index == 1 || index == 2) {
        engine::Vec2 start{index == 1 ? -175.0f : 225.0f, -465};
        // Under the tube, wherever the layout put it.
        if (target && tuthandRect->Parent())
            start.x = tuthandRect->Parent()->WorldMatrix().Inverse().Apply(target->WorldPosition()).x;
        tuthandRect->transform.anchoredPosition = ToAnchored(start);
        tuthandRect->SetActive(true);
        m_HandMove = GetScene()->Tweens().MoveY(*tuthandRect, ToAnchored({0, -365}).y, 0.75);
        m_HandMove->SetLoops(-1, engine::LoopType::Yoyo);
        tutTxt->text = index == 1 ? "" : "Click to Pour Water";
        m_TutTextShown = true;
        ApplyTutTextShown();
        return;
    }
    tutTxt->text = "Only SAME COLOR water \ncan be poured on top of each other";
    m_TutTextShown = true;
    ApplyTutTextShown();
}

void GamePlayGroup::HideTut() {
    if (m_HandMove) {
        m_HandMove->Kill(false);
        m_HandMove.reset();
    }
    if (tuthandRect) tuthandRect->SetActive(false);
    m_TutTextShown = false;
    ApplyTutTextShown();
}

void GamePlayGroup::CoverTutText(bool covered) {
    m_TutTextCovered = covered;
    ApplyTutTextShown();
}

void GamePlayGroup::ApplyTutTextShown() {
    if (tutTxt) tutTxt->GetNode().SetActive(m_TutTextShown && !m_TutTextCovered);
}

void GamePlayGroup::DoCreateLevelSlide(std::function<void()> onDone) {
    if (!curLevelTube || !curLevelTube->Parent()) return;
    const engine::Vec2 slide = Switches().LevelSlideDirect() * kSlideDistance;
    engine::Node& current = *curLevelTube;
    engine::Node& next = current.Instantiate(*current.Parent());
    next.SetSiblingIndex(current.SiblingIndex() + 1);
    next.transform.scale = {1, 1};
    next.transform.sizeDelta = current.transform.sizeDelta;
    next.transform.anchoredPosition = current.transform.anchoredPosition - ToAnchored(slide);
    nextLevelTube = &next;
    tubes = next.GetComponentsInChildren<Tube>(true);

    auto& tweens = GetScene()->Tweens();
    auto sequence = tweens.NewSequence();
    const double seconds = motion::SlideSeconds(kSlideSeconds);
    auto out = tweens.Move(current, current.transform.anchoredPosition + ToAnchored(slide), seconds);
    out->SetEase(engine::Ease::InQuad);
    auto in = tweens.Move(next, {0, 0}, seconds);
    in->SetEase(engine::Ease::OutQuad);
    sequence->Append(out).Append(in).AppendCallback([this, &current, &next, done = std::move(onDone)] {
        current.Destroy();
        curLevelTube = &next;
        nextLevelTube = nullptr;
        if (done) done();
    });
}

}  // namespace view
