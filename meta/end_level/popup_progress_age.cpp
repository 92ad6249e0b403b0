#include "meta/end_level/popup_progress_age.h"

#include "puzzle/random_utils.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/record/data_controller.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "game/play/game_controller.h"
#include "meta/end_level/end_screen_actions.h"
#include "meta/end_level/par_line.h"
#include "view/shell/count_texts.h"
#include "view/skins/game_resources.h"

namespace meta {

using game::core::InfoAge;
using game::core::Pool;
using game::core::ShopItemType;

namespace {

game::core::PlayerSecret& Player() { return Pool::Get<game::core::PlayerSecret>(); }

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

template <class C>
void SetActive(C* component, bool active) {
    if (component) component->GetNode().SetActive(active);
}

}  // namespace

void PopupProgressAge::Init() {
    if (rewardAge) rewardAge->AddListener([this] { OnRewardClick(); });
    if (progressAge) progressAge->onValueChanged = [this](float value) { ValueProgress(value); };
}

const std::vector<InfoAge>& PopupProgressAge::Stages() const {
    return Pool::Get<game::core::GameConfig>().dataAge.stageAge;
}

void PopupProgressAge::Show() {
    m_IsClosing = false;
    view::BasePopup::Show();
    // The game controller fills it in for a won level with a proven par.
    if (parLine) parLine->Hide();
    LoadData();
}

void PopupProgressAge::LoadData() {
    KillTweens();
    const int level = Player().level + 1;
    const auto& stages = Stages();
    const auto found = std::find_if(stages.begin(), stages.end(), [level](const InfoAge& stage) {
        return stage.levelBegin <= level && level <= stage.levelEvolve;
    });
    SetActive(rewardAge, false);
    SetActive(glowBg, false);
    SetActive(iconToy, true);
    if (iconAge) iconAge->GetNode().transform.scale = {1, 1};
    if (found == stages.end()) {
        // Nothing to fill in, but the player must still be able to go on.
        m_Stage = -1;
        SetActive(banerBirthDay, false);
        SetActive(banerDefault, true);
        if (banerDefault) banerDefault->ShowTween();
        SetActive(txtRatioProgress, false);
        if (txtCoinLevel) txtCoinLevel->text.clear();
        if (buttonClose) buttonClose->GetNode().transform.scale = {1, 1};
        return;
    }
    m_Stage = static_cast<int>(found - stages.begin());
    const InfoAge& stage = *found;
    if (progressAge) {
        progressAge->minValue = 0;
        progressAge->maxValue = static_cast<float>(stage.levelEvolve - stage.levelBegin + 1);
        progressAge->SetValue(static_cast<float>(level - stage.levelBegin), false);
    }
    SetActive(txtRatioProgress, true);
    if (progressAge) ValueProgress(progressAge->Value());
    const bool isEvolve = level == stage.levelEvolve;
    SetActive(banerBirthDay, isEvolve);
    SetActive(banerDefault, !isEvolve);
    if (!isEvolve && banerDefault) banerDefault->ShowTween();
    typeReward = stage.typeReward;
    ShowContent(level - stage.levelBegin + 1, isEvolve, m_Stage);
}

void PopupProgressAge::ShowContent(int valueProgress, bool isEvolve, int indexStage) {
    const auto& stages = Stages();
    if (indexStage < 0 || indexStage >= static_cast<int>(stages.size())) return;
    if (buttonClose) buttonClose->GetNode().transform.scale = {0, 0};
    const engine::Vec2 range = Pool::Get<game::core::GameConfig>().moneyEachLevelRange;
    coinPerLevel = end_screen::DrawInt(static_cast<int>(range.x), static_cast<int>(range.y));
    end_screen::AddMoney(coinPerLevel);
    if (txtCoinLevel) txtCoinLevel->text = view::GainText(coinPerLevel);
    SetIcons(stages[static_cast<std::size_t>(indexStage)]);
    if (!GetScene()) return;

    auto& tweens = GetScene()->Tweens();
    m_Sequence = tweens.NewSequence();
    m_Sequence->SetLink(GetNode());
    m_Sequence->AppendInterval(kFillDelay);
    if (progressAge) {
        engine::Slider* slider = progressAge;
        auto fill = tweens.Float(slider->Value(), static_cast<float>(valueProgress), kFillSeconds,
                                 [slider](float value) { slider->SetValue(value); });
        fill->SetLink(slider->GetNode());
        m_Sequence->Append(fill);
    }
    m_Sequence->AppendCallback([this, isEvolve, indexStage] {
        if (isEvolve)
            Evolve(indexStage);
        else
            GrowClose();
    });
}

void PopupProgressAge::Evolve(int indexStage) {
    SetActive(rewardAge, true);
    SetActive(glowBg, true);
    SetActive(iconToy, false);
    // The last stages have no stage after them: their evolution shows the
    // stage two back's successor again.
    const auto& stages = Stages();
    const int count = static_cast<int>(stages.size());
    int from = indexStage;
    if (from >= count - 2) from -= 2;
    const int next = from + 1;
    const InfoAge* nextStage = next >= 0 && next < count ? &stages[static_cast<std::size_t>(next)] : nullptr;

    auto& tweens = GetScene()->Tweens();
    m_Sequence = tweens.NewSequence();
    m_Sequence->SetLink(GetNode());
    if (iconAge) m_Sequence->Append(tweens.Scale(iconAge->GetNode(), {0, 1}, kSqueezeSeconds));
    m_Sequence->AppendCallback([this, nextStage] {
        if (nextStage) SetIcons(*nextStage);
    });
    if (iconAge) m_Sequence->Append(tweens.Scale(iconAge->GetNode(), {1, 1}, kSqueezeSeconds));
    m_Sequence->AppendCallback([this] {
        if (progressAge) progressAge->SetValue(0);
        GrowClose();
    });
}

void PopupProgressAge::GrowClose() {
    if (!buttonClose || !GetScene()) return;
    if (m_CloseTween) m_CloseTween->Kill(false);
    m_CloseTween = GetScene()->Tweens().Scale(buttonClose->GetNode(), {1, 1}, kCloseGrowSeconds);
    m_CloseTween->SetEase(engine::Ease::OutBack);
}

void PopupProgressAge::SetIcons(const InfoAge& stage) {
    if (iconAge) iconAge->sprite = stage.iconAge;
    if (iconToy) iconToy->sprite = stage.iconToyAge;
}

void PopupProgressAge::ValueProgress(float value) {
    if (!progressAge) return;
    const float max = progressAge->maxValue;
    const float ratio = max > 0 ? value / max : 0;
    if (progressFill) progressFill->fillAmount = std::clamp(ratio, 0.0f, 1.0f);
    if (!txtRatioProgress) return;
    const int percent = static_cast<int>(std::floor(ratio * 100));
    txtRatioProgress->text = std::to_string(percent) + "%";
}

void PopupProgressAge::OnRewardClick() {
    end_screen::PlayClick();
    end_screen::RequestRewardAd(end_screen::Guarded(m_Alive, [this] {
        GiftReward();
        SetActive(rewardAge, false);
        SetActive(iconToy, true);
    }));
}

void PopupProgressAge::GiftReward() {
    bool unlocked = false;
    switch (typeReward) {
        case ShopItemType::Tube: unlocked = UnlockTube(); break;
        case ShopItemType::Theme: unlocked = UnlockTheme(); break;
        case ShopItemType::GoldPack: break;
        default: return;  // a ball stage gives nothing
    }
    if (unlocked)
        game::core::RequestRecordSave();  // the watched ad's skin survives a killed game
    else
        end_screen::AddMoney(static_cast<std::int64_t>(coinPerLevel) * kGoldPackFactor);
}

bool PopupProgressAge::UnlockTube() {
    const int count = Pool::Has<view::GameResources>()
                          ? static_cast<int>(Pool::Get<view::GameResources>().listTubeShop.size())
                          : 0;
    auto& player = Player();
    if (!player.unlockedTube) player.unlockedTube.emplace();
    std::vector<int> notOwned;
    for (int skin = 0; skin < count; ++skin)
        if (std::find(player.unlockedTube->begin(), player.unlockedTube->end(), skin) == player.unlockedTube->end())
            notOwned.push_back(skin);
    if (notOwned.empty()) return false;
    const int skin = puzzle::RandomUtils::Sample(notOwned);
    player.unlockedTube->push_back(skin);
    if (Pool::Get<game::core::Tarn::Game>().isHaveEffectReceiveItemInShop && showItemReveal)
        showItemReveal(ShopItemType::Tube, skin);
    return true;
}

bool PopupProgressAge::UnlockTheme() {
    using game::core::ThemeType;
    auto& player = Player();
    if (!player.unlockedTheme) player.unlockedTheme.emplace();
    std::vector<ThemeType> notOwned;
    if (Pool::Has<view::GameResources>()) {
        for (const auto& theme : Pool::Get<view::GameResources>().themeData.listTheme) {
            const ThemeType type = theme.themeType;
            const auto& owned = *player.unlockedTheme;
            if (type != ThemeType::None && std::find(owned.begin(), owned.end(), type) == owned.end() &&
                std::find(notOwned.begin(), notOwned.end(), type) == notOwned.end())
                notOwned.push_back(type);
        }
    }
    if (notOwned.empty()) return false;
    const ThemeType theme = puzzle::RandomUtils::Sample(notOwned);
    player.unlockedTheme->push_back(theme);
    if (Pool::Get<game::core::Tarn::Game>().isHaveEffectReceiveItemInShop && showItemReveal)
        showItemReveal(ShopItemType::Theme, static_cast<int>(theme));
    return true;
}

void PopupProgressAge::OnClose() {
    // A second tap while the screen scales out must not skip a level.
    if (m_IsClosing) return;
    m_IsClosing = true;
    end_screen::PlayClick();
    Hide();
    if (game::play::GameController* controller = end_screen::Controller()) controller->OnClickNextButton();
}

void PopupProgressAge::KillTweens() {
    if (m_Sequence) m_Sequence->Kill(false);
    m_Sequence.reset();
    if (m_CloseTween) m_CloseTween->Kill(false);
    m_CloseTween.reset();
}

void PopupProgressAge::Hide() {
    KillTweens();
    view::BasePopup::Hide();
}

}  // namespace meta
