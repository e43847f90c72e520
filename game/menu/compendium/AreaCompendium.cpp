/*
 * Builds the map tab's tree and turns a press or a submit on a row into a travel event.
 * GenerateElement drops the previous tree, has BuildItems make new areas, then sets up two columns
 * whose bind callbacks find their area by row index through AreaAt. Lock state comes from the
 * injected save data each time a cell is bound or a row is chosen. The tree and the back button
 * are held weakly, so handlers look them up on each call and do nothing once they are gone.
 * Dispose ends the subscriptions and unhooks the tree before the tab goes.
 */
#include "game/menu/compendium/AreaCompendium.h"

#include <algorithm>
#include <any>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/FocusController.h"
#include "engine/uitk/Image.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/TextElement.h"
#include "game/flow/events/LoadHighestDungeonLevelInstaller.h"
#include "game/menu/settings/SettingsAnnotations.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"

namespace Verrin::Menu::Compendium {

namespace UI = Engine::UIElements;
using Entities::Entity;
using Entities::Events::EntityEvents;
using Entities::Events::EntityEventsNonGeneric;
using WildWeave::Save::SceneProgression;

namespace {

constexpr const char* AreaColumn = "area";
constexpr const char* TravelColumn = "travelButton";
constexpr const char* TravelButtonClass = "compendium-list-area-travelbutton";
constexpr const char* SubAreaButtonClass = "sub-area-button";
constexpr const char* MainAreaButtonClass = "main-area-button";

// The parameter type matters: std::any matches exact types only, so a FortressArea or
// InfinityFortress pointer has to become shared_ptr<Area> before it is stored. AreaAt and Collect
// both cast back to exactly that type.
UI::TreeViewItemData Item(int32_t id, std::shared_ptr<AreaCompendium::Area> area,
                          std::vector<UI::TreeViewItemData> children = {}) {
    return UI::TreeViewItemData{id, std::any(std::move(area)), std::move(children)};
}

// Makes a row one can travel to. The event is default-constructed here, and the Area constructor
// sets the arrival effect on it before boxing it.
template <class T>
std::shared_ptr<AreaCompendium::Area> Place(const char* name, SceneProgression flags, bool subArea) {
    return std::make_shared<AreaCompendium::Area>(name, flags, true, subArea, T{});
}

// Travelable is false here, which hides the button in BindTravelButton and makes IsDiscovered
// accept any one of the flags. With no event boxed, a press on such an area returns at once.
std::shared_ptr<AreaCompendium::Area> Group(const char* name, SceneProgression flags) {
    return std::make_shared<AreaCompendium::Area>(name, flags, false, false);
}

// Carries no area data. BindArea finds the image and the label by type, so a second Image or Label
// in this cell could be picked in their place.
std::shared_ptr<UI::VisualElement> MakeAreaCell() {
    auto cell = std::make_shared<UI::VisualElement>();
    cell->AddToClassList("compendium-list-area-icon-and-name");
    cell->Add(std::make_shared<UI::Image>());
    cell->Add(std::make_shared<UI::Label>());
    return cell;
}

// The button starts without a click handler; BindTravelButton adds the one for its row.
std::shared_ptr<UI::VisualElement> MakeTravelCell() { return std::make_shared<UI::Button>(AreaCompendium::TravelText); }

} // namespace

// The early return makes repeated calls harmless. The annotations are what CompendiumUIGenerator
// reads: the parent menu must equal its menu name, and the label "Map" also yields the style class
// "compendium-tab-map".
void RegisterAreaCompendium() {
    RegisterCompendiumInterface();
    if (Engine::TypeRegistry::Get<AreaCompendium>() != nullptr) return;
    Engine::TypeBuilder<AreaCompendium>("Verrin.Menu.Compendium.AreaCompendium", "Menu")
        .Implements<ICompendium>()
        .Factory()
        .Annotate(Settings::TabParentMenu{"Compendium"}, Settings::TabOrder{1}, Settings::TabLabel{"Map"})
        .Register();
}

// The event is boxed, so its type is known only at run time and the dispatch may refuse it; that
// case is logged. A group reaches the first return when its row is chosen, because it has no
// event.
void AreaCompendium::Area::TravelButtonPressed() {
    if (!_sceneEvent.HasValue()) return;
    if (!EntityEventsNonGeneric::TryInvoke(_sceneEvent, Entity::Null, Entity::Null))
        Engine::Log::Warning("The map's travel event for '" + Name + "' is not known to the event dispatch.");
}

// Runs only when BuildItems still finds a container to inject from; otherwise the event stays
// empty and a press just logs.
void AreaCompendium::FortressArea::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_preconfigured, WildWeave::LoadHighestDungeonLevelInstaller::HighestLevelId);
}

// This row is built without a boxed event, so the base method would do nothing. The injected event
// is raised as it was bound, without setting an effect here.
void AreaCompendium::FortressArea::TravelButtonPressed() {
    if (!_preconfigured) {
        Engine::Log::Warning("The map cannot travel to '" + Name + "': no highest dungeon level is bound here.");
        return;
    }
    EntityEvents::Invoke(WildWeave::LoadDungeonSceneEvent(*_preconfigured));
}

// The event is made at each press and not when the tree is built, so presses don't share one
// prepared event.
void AreaCompendium::InfinityFortress::TravelButtonPressed() {
    EntityEvents::Invoke(WildWeave::LoadRandomDungeonSceneEvent::RandomLevelInEffect());
}

// The save data is asked for as required, the other two services as optional. Code that uses them
// still checks for null: without save data every row reads as locked and undiscovered.
void AreaCompendium::InjectMembers(Engine::DI::Injector& in) {
    in(_sceneProgressionSaveData);
    in.Optional(_lastUsedInputDevice);
    in.Optional(_platformProvider);
    in.Method(this, &AreaCompendium::Construct);
}

// "Bonewick's Memories" becomes "bonewicks-memories". Each blank gives its own dash, so two in a
// row give two. The casts to unsigned char are needed because isspace and tolower are undefined
// for negative char values.
std::string AreaCompendium::IconClassOf(const std::string& areaName) {
    std::string out;
    for (char c : areaName) {
        if (c == '\'') continue;
        if (std::isspace(static_cast<unsigned char>(c))) {
            out += '-';
            continue;
        }
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Returns the four root items and refills _areas with the same objects. Item ids run from 0 to 15
// and must stay unique within the tree; 15 is used only when the sandbox row is listed.
std::vector<UI::TreeViewItemData> AreaCompendium::BuildItems() {
    using namespace WildWeave;
    _areas.clear();
    // Kept in a variable of its own type because InjectMembers belongs to FortressArea and not to
    // Area; once wrapped by Item it is seen only as an Area.
    auto fortress = std::make_shared<FortressArea>("Last Checkpoint", SceneProgression::ObserverFortress, true, true);
    if (const std::shared_ptr<Engine::DI::DiContainer> container = _container.lock()) container->Inject(*fortress);
    // Without a platform service this is false, and the sandbox row is left out.
    const bool questPro = _platformProvider != nullptr && _platformProvider->CurrentPlatform() == Platform::QuestPro;

    std::vector<UI::TreeViewItemData> memories{
        Item(10, Place<LoadElevatedSceneEvent>("Elevated", SceneProgression::Elevated, true)),
        Item(11, Place<LoadHallwaySceneEvent>("Hallway", SceneProgression::Hallway, true)),
        Item(12, Place<LoadRuzuDivavuzSceneEvent>("Ruzu Divavuz", SceneProgression::RuzuDivavuz, true)),
        Item(13, Place<LoadRuinsSceneEvent>("Ruins", SceneProgression::Ruins, true)),
        Item(14, Place<LoadTheCellSceneEvent>("The Cell", SceneProgression::TheCell, true))};
    if (questPro)
        memories.push_back(Item(15, Place<LoadPassthroughSceneEvent>("Mixed Reality Sandbox", SceneProgression::Passthrough, true)));

    std::vector<UI::TreeViewItemData> roots;
    roots.push_back(Item(0, Place<LoadTowerSceneEvent>("Tower", SceneProgression::Tower, false),
                         {Item(1, Place<LoadTowerSceneEvent>("Tower Desk", SceneProgression::Tower, true))}));
    roots.push_back(Item(2, Place<LoadCourtyardSceneEvent>("Courtyard", SceneProgression::TrainStop, false),
                         {Item(3, Place<LoadTrainStopSceneEvent>("Train stop", SceneProgression::TrainStop, true)),
                          Item(4, Place<LoadCourtyardZoneSceneEvent>("Courtyard Center", SceneProgression::Courtyard, true)),
                          Item(5, Place<LoadCourtyardMuralSceneEvent>("Portal Circle", SceneProgression::RitualCircle, true))}));
    roots.push_back(Item(6, Group("Divizida Dadizuvu", SceneProgression::ObserverFortress | SceneProgression::InfinityFortress),
                         {Item(7, fortress),
                          Item(8, std::make_shared<InfinityFortress>("Infinity", SceneProgression::InfinityFortress, true, true))}));
    // The group names itself by all its flags, the sandbox's too where that row is not listed.
    roots.push_back(Item(9,
                         Group("Bonewick's Memories", SceneProgression::Elevated | SceneProgression::Hallway |
                                                          SceneProgression::RuzuDivavuz | SceneProgression::Ruins |
                                                          SceneProgression::TheCell | SceneProgression::Passthrough),
                         std::move(memories)));

    // A local struct, since a local function that calls itself is needed. It lists a parent before
    // its children, so the order follows the ids: 0, 1, 2 and so on. This form of any_cast throws
    // if an item holds another type.
    struct Collect {
        static void Into(const std::vector<UI::TreeViewItemData>& items, std::vector<std::shared_ptr<Area>>& out) {
            for (const UI::TreeViewItemData& item : items) {
                out.push_back(std::any_cast<std::shared_ptr<Area>>(item.data));
                Into(item.children, out);
            }
        }
    };
    Collect::Into(roots, _areas);
    return roots;
}

// Missing save data counts as locked, which disables the buttons and keeps OnItemsChosen from
// travelling.
bool AreaCompendium::IsUnlocked(const Area& area) const {
    return _sceneProgressionSaveData != nullptr && _sceneProgressionSaveData->IsUnlocked(area.SceneProgression);
}

bool AreaCompendium::IsDiscovered(const Area& area) const {
    if (_sceneProgressionSaveData == nullptr) return false;
    return area.Travelable ? _sceneProgressionSaveData->IsUnlocked(area.SceneProgression)
                           : _sceneProgressionSaveData->IsAnyUnlocked(area.SceneProgression);
}

// The index is a row position in the tree, not an item id from BuildItems. The range check comes
// before the lookup, and the pointer form of any_cast gives null on a foreign type instead of
// throwing. The returned shared pointer keeps the area alive while the caller uses it.
std::shared_ptr<AreaCompendium::Area> AreaCompendium::AreaAt(int index) const {
    const std::shared_ptr<UI::MultiColumnTreeView> view = _multiColumnTreeView.lock();
    if (view == nullptr || index < 0 || index >= view->itemCount()) return nullptr;
    const std::any& data = view->GetItemDataForIndex(index);
    const auto* area = std::any_cast<std::shared_ptr<Area>>(&data);
    return area != nullptr ? *area : nullptr;
}

void AreaCompendium::ApplySelectionType(bool keyboardOrMouse) {
    if (const std::shared_ptr<UI::MultiColumnTreeView> view = _multiColumnTreeView.lock())
        view->SetSelectionType(keyboardOrMouse ? UI::SelectionType::None : UI::SelectionType::Single);
}

std::shared_ptr<UI::VisualElement> AreaCompendium::GenerateElement(const std::shared_ptr<UI::VisualElement>& backButton) {
    // Must come first: it ends the old subscriptions and unhooks the old tree while
    // _multiColumnTreeView still points to it. Later the pointer is overwritten and that tree
    // could no longer be reached.
    Dispose();
    _backButton = backButton;
    _isInLastRow = false;
    std::vector<UI::TreeViewItemData> roots = BuildItems();

    auto view = std::make_shared<UI::MultiColumnTreeView>();
    // Only a weak pointer is kept, so the element returned at the end has to carry the tree on. If
    // the caller drops it, the handlers find no view and do nothing.
    _multiColumnTreeView = view;
    UI::SelectionType selection = UI::SelectionType::None;
    if (_lastUsedInputDevice != nullptr) {
        // Keeping the subscription in _subscriptions is what lets Dispose end it; the delegate
        // holds a plain pointer to this tab.
        _subscriptions.push_back(_lastUsedInputDevice->LastUsedKeyboardOrMouseChanged.Subscribe(
            Engine::Delegate<void(bool)>::From<&AreaCompendium::OnKeyboardOrMouseChanged>(this)));
        if (_lastUsedInputDevice->IsGamepad()) selection = UI::SelectionType::Single;
    }
    view->SetSelectionType(selection);
    view->SetShowAlternatingRowBackgrounds(UI::AlternatingRowBackground::ContentOnly);
    view->SetFixedItemHeight(RowHeight);
    view->SetReorderable(false);
    view->columns().reorderable = false;
    view->columns().resizable = false;

    auto header = std::make_shared<UI::VisualElement>();
    header->AddToClassList("compendium-list-header");
    auto icon = std::make_shared<UI::Image>();
    icon->AddToClassList("compendium-list-header-icon");
    header->Add(icon);
    auto title = std::make_shared<UI::Label>(HeaderTitle);
    title->AddToClassList("compendium-list-header-title");
    header->Add(title);
    auto description = std::make_shared<UI::Label>(HeaderDescription);
    description->AddToClassList("compendium-list-header-text");
    description->SetEnableRichText(true);
    description->SetParseEscapeSequences(true);
    header->Add(description);

    UI::Column area;
    area.name = AreaColumn;
    area.width = 220.0f;
    area.stretchable = true;
    area.optional = false;
    area.resizable = false;
    area.sortable = false;
    area.makeCell = Engine::Delegate<std::shared_ptr<UI::VisualElement>()>::From(&MakeAreaCell);
    // No unbind callback is needed for this column: BindArea overwrites the icon classes and the
    // text and leaves no handler on the cell.
    area.bindCell = Engine::Delegate<void(UI::VisualElement&, int)>::From<&AreaCompendium::BindArea>(this);
    view->columns().Add(std::move(area));

    UI::Column travel;
    travel.name = TravelColumn;
    travel.width = 180.0f;
    travel.optional = false;
    travel.resizable = false;
    travel.sortable = false;
    travel.makeCell = Engine::Delegate<std::shared_ptr<UI::VisualElement>()>::From(&MakeTravelCell);
    travel.bindCell = Engine::Delegate<void(UI::VisualElement&, int)>::From<&AreaCompendium::BindTravelButton>(this);
    // Cells can be reused for other rows, so the click handler has to come off when a row lets go
    // of its button.
    travel.unbindCell = Engine::Delegate<void(UI::VisualElement&, int)>::From<&AreaCompendium::UnbindTravelButton>(this);
    view->columns().Add(std::move(travel));

    // The items must be in place before ExpandAll has anything to open. The handlers below are
    // attached afterwards, so nothing raised while the tree is being filled reaches them.
    view->SetRootItems(std::move(roots));
    view->ExpandAll();
    view->Rebuild();
    _subscriptions.push_back(view->selectionChanged.Subscribe(
        Engine::Delegate<void(const std::vector<int>&)>::From<&AreaCompendium::OnSelectionChanged>(this)));
    // Unlike the subscriptions around it, this one gives nothing to store, so Dispose has to
    // unregister it with an equal delegate.
    view->RegisterCallback<UI::NavigationMoveEvent>(
        Engine::Delegate<void(UI::NavigationMoveEvent&)>::From<&AreaCompendium::OnNavigationMove>(this));
    _subscriptions.push_back(view->expandedStateChanged.Subscribe(
        Engine::Delegate<void(int32_t, bool)>::From<&AreaCompendium::OnExpandedStateChanged>(this)));
    _subscriptions.push_back(view->itemsChosen.Subscribe(
        Engine::Delegate<void(const std::vector<int>&)>::From<&AreaCompendium::OnItemsChosen>(this)));

    auto list = std::make_shared<UI::VisualElement>(ListName);
    list->Add(header);
    list->Add(view);
    return list;
}

// Can run several times, from GenerateElement, the generator and the destructor: a second call
// finds no subscriptions and no view. Buttons already bound keep their click handler, which
// reaches only an area and never this tab.
void AreaCompendium::Dispose() {
    _subscriptions.clear();
    if (const std::shared_ptr<UI::MultiColumnTreeView> view = _multiColumnTreeView.lock()) {
        // The tree may outlive this tab in a document still shown: it must not call back into it.
        view->UnregisterCallback<UI::NavigationMoveEvent>(
            Engine::Delegate<void(UI::NavigationMoveEvent&)>::From<&AreaCompendium::OnNavigationMove>(this));
        // These delegates hold a plain pointer to this tab, so a row bound after the tab is gone
        // would call into freed memory.
        for (int c = 0; c < view->columns().count(); ++c) {
            view->columns()[c].bindCell = nullptr;
            view->columns()[c].unbindCell = nullptr;
        }
    }
    _multiColumnTreeView.reset();
}

void AreaCompendium::BindArea(UI::VisualElement& cell, int index) {
    const std::shared_ptr<Area> area = AreaAt(index);
    if (area == nullptr) return;
    if (auto* image = cell.Q<UI::Image>()) {
        // A reused cell still has the icon class of its former row. Clearing also removes the
        // image's own base class, so that one is put back.
        image->ClearClassList();
        image->AddToClassList(UI::Image::ussClassName);
        image->AddToClassList(IconClassOf(area->Name));
    }
    // Only the text hides an undiscovered area; the icon class above is derived from the real name
    // either way.
    if (auto* label = cell.Q<UI::Label>()) label->SetText(IsDiscovered(*area) ? area->Name : UnknownName);
}

void AreaCompendium::BindTravelButton(UI::VisualElement& cell, int index) {
    auto* button = dynamic_cast<UI::Button*>(&cell);
    const std::shared_ptr<Area> area = AreaAt(index);
    if (button == nullptr || area == nullptr) return;
    button->AddToClassList(TravelButtonClass);
    // Both classes are set or removed on each bind, so a button that moves from a main row to a
    // sub row does not keep the old one.
    button->EnableInClassList(SubAreaButtonClass, area->SubArea);
    button->EnableInClassList(MainAreaButtonClass, !area->SubArea);
    button->SetDisplay(area->Travelable ? UI::DisplayStyle::Flex : UI::DisplayStyle::None);
    // Read at bind time only: a place unlocked while the tree is shown stays disabled until its
    // row is bound again.
    button->SetEnabled(IsUnlocked(*area));
    // Removes a handler left by an earlier bind. Without this, binding the same button twice would
    // raise the travel event twice for one press.
    UnbindTravelButton(cell, index);
    // The handler must not own the area; if the area is gone by the time of the press, nothing
    // happens.
    const std::weak_ptr<Area> weak = area;
    auto handler = Engine::Delegate<void()>::FromLambda(area.get(), [weak] {
        if (const std::shared_ptr<Area> pressed = weak.lock()) pressed->TravelButtonPressed();
    });
    button->clicked.Add(handler);
    // The button carries its own handler, so UnbindTravelButton can remove exactly that one
    // without knowing the row.
    button->SetUserData(handler);
}

// The row index is not needed, since the handler is in the button's user data. A new button has
// none, the cast gives null and nothing is removed; emptying the data makes a second call do
// nothing.
void AreaCompendium::UnbindTravelButton(UI::VisualElement& cell, int) {
    auto* button = dynamic_cast<UI::Button*>(&cell);
    if (button == nullptr) return;
    if (const auto* handler = std::any_cast<Engine::Delegate<void()>>(&button->userData())) button->clicked.Remove(*handler);
    button->SetUserData({});
}

// With 15 rows the last index is 14, so a selection holding 14 sets the flag. The check on last
// keeps an index of -1 from matching when the view is gone or empty.
void AreaCompendium::OnSelectionChanged(const std::vector<int>& selection) {
    const std::shared_ptr<UI::MultiColumnTreeView> view = _multiColumnTreeView.lock();
    const int last = view != nullptr ? view->itemCount() - 1 : -1;
    _isInLastRow = std::find(selection.begin(), selection.end(), last) != selection.end() && last >= 0;
}

// Opening or closing a group changes the row count while the selection may stay the same, so the
// flag is worked out again. With the first three groups open and the fourth closed and selected,
// its index is 9 and the count 10: 9 + 1 == 10, the last row.
void AreaCompendium::OnExpandedStateChanged(int32_t, bool) {
    const std::shared_ptr<UI::MultiColumnTreeView> view = _multiColumnTreeView.lock();
    _isInLastRow = view != nullptr && view->selectedIndex() >= 0 && view->selectedIndex() + 1 == view->itemCount();
}

// Collects first and travels afterwards: raising an event may tear down the tree or the tab, and
// the second loop relies only on the local list, which keeps the areas alive. Locked rows are
// skipped here because a submit does not go through the disabled button.
void AreaCompendium::OnItemsChosen(const std::vector<int>& chosen) {
    std::vector<std::shared_ptr<Area>> areas;
    for (int index : chosen)
        if (std::shared_ptr<Area> area = AreaAt(index); area != nullptr && IsUnlocked(*area)) areas.push_back(std::move(area));
    for (const std::shared_ptr<Area>& area : areas) area->TravelButtonPressed();
}

// Without a back button the event is left alone and takes its normal course. Otherwise the focus
// controller is told to ignore this move, so that it does not shift the focus once more after
// Focus has set it.
void AreaCompendium::OnNavigationMove(UI::NavigationMoveEvent& move) {
    if (move.direction != UI::NavigationDirection::Down || !_isInLastRow) return;
    const std::shared_ptr<UI::VisualElement> back = _backButton.lock();
    if (back == nullptr) return;
    back->Focus();
    if (UI::Panel* panel = back->panel()) panel->focusController().IgnoreEvent(move);
    move.StopPropagation();
}

} // namespace Verrin::Menu::Compendium
