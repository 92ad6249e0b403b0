#pragma once

#include <vector>

#include "engine/input/widgets.h"
#include "engine/scene/component.h"
#include "view/shell/base_popup.h"

namespace meta {

// A tab button: its selected and unselected looks.
class BaseTab : public engine::ComponentOf<BaseTab> {
public:
    engine::Button* button = nullptr;
    engine::Node* imageSelect = nullptr;
    engine::Node* imageNotSelect = nullptr;

    virtual void SetSelected(bool isSelected);
};

// A tab of the shops.
class ShopTab : public engine::ComponentOf<ShopTab, BaseTab> {};

// A popup with tabs: its tabs are the BaseTab components found under it, in
// order, and each tab's button selects it.
class BasePopupTab : public view::BasePopup {
public:
    int currentTab = 0;

    // Finds the tabs and wires their buttons; call once they are built.
    void InitTabs();
    const std::vector<BaseTab*>& Tabs() const { return m_Tabs; }
    // Marks tab i selected and the others not.
    virtual void OnSelectTab(int index);

private:
    std::vector<BaseTab*> m_Tabs;
};

}  // namespace meta
