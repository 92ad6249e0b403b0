#pragma once

#include "engine/input/widgets.h"
#include "engine/scene/node.h"
#include "view/shell/base_popup.h"

namespace meta {

// The play screen's pause: resume, give the level up (after a confirming
// second form), and switch sound and haptics.
class PopupPause : public engine::ComponentOf<PopupPause, view::BasePopup> {
public:
    engine::Button* btnQuit = nullptr;
    engine::Button* btnResume = nullptr;
    engine::Button* btnSound = nullptr;
    engine::Button* btnVibrate = nullptr;
    engine::Button* btnConfirm = nullptr;
    engine::Button* btnCloseConfirm = nullptr;
    engine::Node* formConfirm = nullptr;
    engine::Node* formPause = nullptr;
    engine::Toggle* toggleSound = nullptr;
    engine::Toggle* toggleVibrate = nullptr;

    // Wires the buttons and shows the record's settings; once, when built.
    void Init();
    void Show() override;

    // Back to the level: the close button resumes too, only without a click.
    void Resume(bool withClick);
    void OnClickClose() override { Resume(false); }
    void QuitToMenu();
    // Gives the level up: it ends as lost.
    void Confirm();
    void CloseConfirm();
    // The switches' change handlers.
    void SoundClick(bool on);
    void VibrateClick(bool on);

private:
    void ShowForm(bool isConfirm);
    void ShowRecord();
};

}  // namespace meta
