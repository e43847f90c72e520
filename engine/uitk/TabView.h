#pragma once
// Tabs: a Tab has a caption (shown by its header in the tab view's header bar) and content (Add puts
// children into it). A TabView shows one tab at a time: the active one has display flex, the others
// none. Adding the first tab makes it active; a click on a header, or a navigation submit on it,
// selects its tab. activeTabChanged(previous, now) follows every change of the active tab (not a
// re-selection of the same one). Selecting an index outside the tabs is refused with
// ArgumentOutOfRangeException and nothing changes.
#include <memory>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/uitk/TextElement.h"

namespace Engine::UIElements {

class Tab : public VisualElement {
public:
    static constexpr const char* ussClassName = "ww-tab";
    static constexpr const char* tabHeaderUssClassName = "ww-tab__header";
    explicit Tab(std::string label = {});
    const char* typeName() const noexcept override { return "Tab"; }
    const std::string& label() const noexcept { return _label; }
    void SetLabel(std::string label);
    VisualElement* contentContainer() noexcept override { return _content.get(); }
    // The header shown in the tab view's bar (also reachable from the tab).
    TextElement& tabHeader() const noexcept { return *_header; }
    std::shared_ptr<TextElement> tabHeaderPtr() const noexcept { return _header; }

private:
    std::string _label;
    std::shared_ptr<TextElement> _header;
    std::shared_ptr<VisualElement> _content;
};

class TabView : public VisualElement {
public:
    static constexpr const char* ussClassName = "ww-tab-view";
    TabView();
    const char* typeName() const noexcept override { return "TabView"; }

    void AddTab(std::shared_ptr<Tab> tab);
    int tabCount() const noexcept { return static_cast<int>(_tabs.size()); }
    // Null when there is no tab at that index.
    Tab* GetTab(int index) const noexcept;
    int selectedTabIndex() const noexcept { return _selected; }
    void SetSelectedTabIndex(int index);
    Tab* activeTab() const noexcept { return GetTab(_selected); }
    VisualElement& headerContainer() const noexcept { return *_headers; }
    VisualElement* contentContainer() noexcept override { return _content.get(); }

    CallbackList<void(Tab*, Tab*)> activeTabChanged;

private:
    void Show();
    std::vector<std::shared_ptr<Tab>> _tabs;
    std::shared_ptr<VisualElement> _headers, _content;
    int _selected = -1;
};

} // namespace Engine::UIElements
