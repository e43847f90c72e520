/*
 * Keeps a list of tabs with one selected, splitting each added tab between two containers: its
 * header goes to the bar, the tab itself to the content area. Header clicks and submits lead to
 * SetSelectedTabIndex, which records the index, lets Show update the tabs from it, then announces
 * the change.
 */
#include "engine/uitk/TabView.h"

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"

namespace Engine::UIElements {

Tab::Tab(std::string label) : _label(std::move(label)) {
    AddToClassList(ussClassName);
    _header = std::make_shared<TextElement>(_label);
    _header->AddToClassList(tabHeaderUssClassName);
    _header->SetFocusable(true);
    _content = std::make_shared<VisualElement>();
    _content->AddToClassList("ww-tab__content");
    _content->style().flexGrow = 1.0f;
    // Only the content becomes a child; the header stays outside until AddTab places it in the
    // bar.
    HierarchyAdd(_content);
}

void Tab::SetLabel(std::string label) {
    _label = std::move(label);
    _header->SetText(_label);
}

TabView::TabView() {
    AddToClassList(ussClassName);
    _headers = std::make_shared<VisualElement>();
    _headers->AddToClassList("ww-tab-view__header-container");
    _headers->style().flexDirection = FlexDirection::Row;
    _content = std::make_shared<VisualElement>();
    _content->AddToClassList("ww-tab-view__content-container");
    _content->style().flexGrow = 1.0f;
    HierarchyAdd(_headers);
    HierarchyAdd(_content);
}

void TabView::AddTab(std::shared_ptr<Tab> tab) {
    if (!tab) throw ArgumentNullException("tab");
    _tabs.push_back(tab);
    _headers->HierarchyAdd(tab->tabHeaderPtr());
    _content->HierarchyAdd(tab);
    // A raw pointer, since a shared one in the header's own callbacks would make the tab keep
    // itself alive. The index is looked up when the event arrives.
    Tab* raw = tab.get();
    auto select = [this, raw](EventBase&) {
        for (int i = 0; i < tabCount(); ++i)
            if (_tabs[static_cast<std::size_t>(i)].get() == raw) SetSelectedTabIndex(i);
    };
    tab->tabHeader().RegisterCallback<ClickEvent>(
        Delegate<void(ClickEvent&)>::FromLambda(this, [select](ClickEvent& e) { select(e); }));
    tab->tabHeader().RegisterCallback<NavigationSubmitEvent>(
        Delegate<void(NavigationSubmitEvent&)>::FromLambda(this, [select](NavigationSubmitEvent& e) { select(e); }));
    // The first tab moves the selection from -1 to 0 and so raises activeTabChanged with a null
    // previous tab; later ones only need Show to hide them.
    if (_selected < 0)
        SetSelectedTabIndex(0);
    else
        Show();
}

Tab* TabView::GetTab(int index) const noexcept {
    if (index < 0 || index >= tabCount()) return nullptr;
    return _tabs[static_cast<std::size_t>(index)].get();
}

void TabView::SetSelectedTabIndex(int index) {
    if (index < 0 || index >= tabCount()) throw ArgumentOutOfRangeException("index", "No tab at that index.");
    if (index == _selected) return;
    Tab* previous = activeTab();
    const auto keep = self(); // a handler may drop this view
    _selected = index;
    // Handlers run after this, so they find the new index and display already in place.
    Show();
    activeTabChanged.InvokeGuarded([](const std::exception& e) { Log::Exception(e); }, previous, activeTab());
}

void TabView::Show() {
    for (int i = 0; i < tabCount(); ++i) {
        Tab& t = *_tabs[static_cast<std::size_t>(i)];
        t.SetDisplay(i == _selected ? DisplayStyle::Flex : DisplayStyle::None);
        t.tabHeader().EnableInClassList("ww-tab__header--active", i == _selected);
    }
}

} // namespace Engine::UIElements
