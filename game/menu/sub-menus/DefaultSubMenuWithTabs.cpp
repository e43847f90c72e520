/*
 * Ties a tab view, its back button and a scroll handler to the sub-menu's lifecycle. OnInit finds
 * the controls and counts the tabs, OnEnable and Unhook add and remove the listeners, and OnShow
 * and OnHide switch scrolling on and off. The tab events change only the selected index; the
 * activeTabChanged listener then moves scrolling and focus to the new tab. OnInit has to run
 * before OnEnable, which attaches listeners only to controls already found.
 */
#include "game/menu/sub-menus/DefaultSubMenuWithTabs.h"

#include "engine/base/Delegate.h"
#include "engine/uitk/ScrollView.h"
#include "game/menu/sub-menus/Elements.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::Menu::SubMenus {

using Engine::UIElements::Button;
using Engine::UIElements::ScrollView;
using Engine::UIElements::Tab;
using Engine::UIElements::VisualElement;
using Entities::Events::EntityEvents;

namespace {

// The empty name matches any element, so the type alone decides; a null tab or one without a
// scroll view gives null.
std::shared_ptr<ScrollView> FirstScrollView(Tab* tab) {
    return FindElement<ScrollView>(tab, {}).lock();
}

// Tabs taken out after they were counted are skipped rather than selected.
void Select(Engine::UIElements::TabView& tabView, int index) {
    if (tabView.GetTab(index) != nullptr) tabView.SetSelectedTabIndex(index);
}

} // namespace

// A sub-menu dropped while enabled must not leave its tab listeners behind.
DefaultSubMenuWithTabs::~DefaultSubMenuWithTabs() { Unhook(); }

// A missing root or container is passed on as null, which leaves the weak references empty and the
// count at 0, so tab events are ignored.
void DefaultSubMenuWithTabs::OnInit() {
    const std::shared_ptr<VisualElement> root = RootElement.lock();
    VisualElement* container = root == nullptr ? nullptr : root->Q(ClassContainerName());
    _rootSubmenuContainer = container == nullptr ? std::weak_ptr<VisualElement>() : container->weak_from_this();
    _settingsTabView = FindElement<Engine::UIElements::TabView>(container, TabViewName);
    _backButton = FindElement<Button>(container, BackButtonName);
    const std::shared_ptr<Engine::UIElements::TabView> tabView = _settingsTabView.lock();
    _scrollViewHandler = std::make_unique<ScrollViewHandler>(root, FirstScrollView(tabView == nullptr ? nullptr : tabView->activeTab()));
    _tabCount = 0;
    // Counts by probing until GetTab returns null: with three tabs, indexes 0 to 2 succeed and
    // index 3 ends the loop at a count of 3.
    if (tabView != nullptr)
        while (tabView->GetTab(_tabCount) != nullptr) ++_tabCount;
}

void DefaultSubMenuWithTabs::OnEnable() {
    // Keeps a repeated enable from adding the same listeners twice.
    if (_hooked) return;
    _hooked = true;
    EntityEvents::SubscribeTo<&DefaultSubMenuWithTabs::OnPrevTab>(this, 0);
    EntityEvents::SubscribeTo<&DefaultSubMenuWithTabs::OnNextTab>(this, 0);
    if (const auto back = _backButton.lock()) back->clicked.Add(Engine::Delegate<void()>::From<&DefaultSubMenuWithTabs::OnBack>(this));
    if (const auto tabView = _settingsTabView.lock())
        tabView->activeTabChanged.Add(Engine::Delegate<void(Tab*, Tab*)>::From<&DefaultSubMenuWithTabs::OnTabChanged>(this));
}

void DefaultSubMenuWithTabs::OnDisable() {
    Unhook();
    if (_scrollViewHandler != nullptr) _scrollViewHandler->Disable();
}

// Runs from both OnDisable and the destructor, so the flag lets only the first call after an
// enable remove anything. The controls may already be gone with their tree, hence the locks.
void DefaultSubMenuWithTabs::Unhook() {
    if (!_hooked) return;
    _hooked = false;
    EntityEvents::UnsubscribeFrom<&DefaultSubMenuWithTabs::OnPrevTab>(this);
    EntityEvents::UnsubscribeFrom<&DefaultSubMenuWithTabs::OnNextTab>(this);
    if (const auto back = _backButton.lock()) back->clicked.Remove(Engine::Delegate<void()>::From<&DefaultSubMenuWithTabs::OnBack>(this));
    if (const auto tabView = _settingsTabView.lock())
        tabView->activeTabChanged.Remove(Engine::Delegate<void(Tab*, Tab*)>::From<&DefaultSubMenuWithTabs::OnTabChanged>(this));
}

void DefaultSubMenuWithTabs::OnShow() {
    if (const auto tabView = _settingsTabView.lock(); tabView != nullptr && _tabCount > 0) tabView->SetSelectedTabIndex(0);
    // Called directly so that focus is set even if tab 0 was already selected and no change is
    // raised.
    SetFocusView();
    if (_scrollViewHandler != nullptr) _scrollViewHandler->Enable();
}

void DefaultSubMenuWithTabs::OnHide() {
    if (_scrollViewHandler != nullptr) _scrollViewHandler->Disable();
}

// A true result lets the callers lock the tab view again without a null check, and rules out a
// modulo by zero in OnNextTab.
bool DefaultSubMenuWithTabs::TakesTabEvents() const {
    const auto tabView = _settingsTabView.lock();
    return _tabCount > 0 && tabView != nullptr && tabView->IsDisplayedInHierarchy();
}

void DefaultSubMenuWithTabs::OnPrevTab(PrevTabMenuEvent&) {
    if (!TakesTabEvents()) return;
    const auto tabView = _settingsTabView.lock();
    const int previous = tabView->selectedTabIndex() - 1;
    // With three tabs, stepping back from 0 gives -1 and so selects 2.
    Select(*tabView, previous < 0 ? _tabCount - 1 : previous);
}

void DefaultSubMenuWithTabs::OnNextTab(NextTabMenuEvent&) {
    if (!TakesTabEvents()) return;
    const auto tabView = _settingsTabView.lock();
    // With three tabs, stepping on from 2 gives 3 % 3, which is 0.
    Select(*tabView, (tabView->selectedTabIndex() + 1) % _tabCount);
}

void DefaultSubMenuWithTabs::OnBack() { EntityEvents::Invoke(ReturnMenuEvent{}); }

void DefaultSubMenuWithTabs::OnTabChanged(Tab*, Tab* now) {
    if (_scrollViewHandler != nullptr) _scrollViewHandler->ChangeActiveScrollView(FirstScrollView(now));
    SetFocusView();
}

void DefaultSubMenuWithTabs::SetFocusView() {
    if (_initialFocusHandler == nullptr) return;
    const auto tabView = _settingsTabView.lock();
    _initialFocusHandler->SetCurrentView(tabView == nullptr ? nullptr : tabView->activeTab());
}

} // namespace Verrin::Menu::SubMenus
