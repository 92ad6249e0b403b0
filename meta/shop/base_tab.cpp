/*
 * Keeps one tab of a popup highlighted: InitTabs links each button to its index, and a press ends
 * in OnSelectTab.
 */
#include "meta/shop/base_tab.h"

#include "engine/scene/node.h"

namespace meta {

void BaseTab::SetSelected(bool isSelected) {
    if (imageSelect) imageSelect->SetActive(isSelected);
    if (imageNotSelect) imageNotSelect->SetActive(!isSelected);
}

void BasePopupTab::InitTabs() {
    // A second call must not add another listener to each button.
    if (!m_Tabs.empty()) return;
    m_Tabs = GetNode().GetComponentsInChildren<BaseTab>(true);
    // The captured index must stay the tab's place in m_Tabs.
    for (std::size_t i = 0; i < m_Tabs.size(); ++i)
        if (m_Tabs[i]->button) m_Tabs[i]->button->AddListener([this, i] { OnSelectTab(static_cast<int>(i)); });
}

void BasePopupTab::OnSelectTab(int index) {
    currentTab = index;
    for (std::size_t i = 0; i < m_Tabs.size(); ++i) m_Tabs[i]->SetSelected(static_cast<int>(i) == index);
}

}  // namespace meta
