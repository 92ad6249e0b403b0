#pragma once

#include <string>
#include <vector>

namespace game::core {

// When a tracking-permission prompt may be shown.
enum class TypeATT { None = 0, Launch = 1, Inter = 2, Reward = 3, Level = 4, Cheat = 5 };

struct ATTConfig {
    TypeATT type = TypeATT::None;
    int condition = 0;
    bool isShowPopup = false;
    std::string nativeMainContent;
    std::string nativeSubContent;
    std::string popupTitle;
    std::string popupMainContent;
    std::string popupSubContent;
    int coolDownInMin = 0;
};

struct ATTSetConfig {
    std::vector<ATTConfig> configs;

    // Entry index modulo the list length; nothing for an empty list.
    const ATTConfig* GetConfig(int index) const;
};

}  // namespace game::core
