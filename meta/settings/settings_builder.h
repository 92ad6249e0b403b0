#pragma once

namespace engine {
class Node;
}

namespace meta {

class PopupPause;
class PopupSetting;
namespace menu {
class PopupSetting;
}

// The pause and settings popups under `parent` (the shell's popup layer),
// laid out on the 1080 x 1920 reference canvas, wired to their own buttons
// and switches and hidden until shown.
PopupPause& BuildPopupPause(engine::Node& parent);
PopupSetting& BuildPopupSetting(engine::Node& parent);
menu::PopupSetting& BuildPopupSettingMenu(engine::Node& parent);

}  // namespace meta
