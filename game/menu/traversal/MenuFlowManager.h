#pragma once
// Shows one sub-menu of the menu's document at a time. The transition table (editor data) names each
// row's element, the sub-menu class made for it, the event that shows it and the event raised on
// "back" (none: back closes the menu). Row 0 is shown first once the terms were accepted, row 1 before.
// While the menu is open it handles ReturnMenuEvent (order 0) and watches each row's open event as a
// pre-listener of the run-time-type layer, so the typed listeners hear the event after the switch;
// neither is consumed by the switch. Sub-menus are made once, on the first opening, by the injection
// container; between openings every sub-menu is hidden and disabled and the document root is hidden.
// Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/uitk/UIDocument.h"
#include "game/analytics/AnalyticsSaveData.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/traversal/SubMenu.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"

namespace Verrin::Menu {

using SubMenuType = std::function<std::shared_ptr<SubMenu>(Engine::DI::DiContainer& container,
                                                           std::shared_ptr<Engine::UIElements::VisualElement> root)>;

// A sub-menu class as a table entry: the container makes T with the row's root element.
template <class T>
SubMenuType SubMenuTypeOf() {
    return [](Engine::DI::DiContainer& container, std::shared_ptr<Engine::UIElements::VisualElement> root) {
        return std::static_pointer_cast<SubMenu>(container.Instantiate<T>(std::move(root)));
    };
}

struct SubMenuTransition {
    std::string MenuVisualElementName;
    SubMenuType SubMenu;
    // Null: no event shows this row.
    Engine::TypeId EntityEventForSubMenu;
    // Null: "back" closes the menu.
    Engine::TypeId EntityEventToTriggerOnReturn;
    // Run time: the pre-listener registered while the menu is open.
    Entities::Events::EntityEventsNonGeneric::NonGenericEntityEventHandler EventHandler;
};

void RegisterMenuTraversalFieldTables();

class MenuFlowManager : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr const char* NoSubMenuError = "Error: No sub-menu found";

    void InjectMembers(Engine::DI::Injector& in) override {
        in.Method(this, &MenuFlowManager::Construct);
        in(_analyticsSaveData);
    }
    void Construct(Engine::DI::DiContainer& container) { _container = container.weak_from_this(); }

    // Editor data.
    void SetReferences(Engine::Handle<Engine::UIElements::UIDocument> uiDocument, std::vector<SubMenuTransition> rows) {
        _uiDocument = uiDocument;
        _submenuTransition = std::move(rows);
    }
    void SetAnalyticsSaveData(std::shared_ptr<Analytics::Core::AnalyticsSaveData> saveData) {
        _analyticsSaveData = std::move(saveData);
    }
    void SetContainer(const std::shared_ptr<Engine::DI::DiContainer>& container) { _container = container; }

    void OnMenuOpened();
    void OnMenuClosed();

    bool IsOpen() const noexcept { return _isOpen; }
    // The row shown, if any; it stays set after closing.
    std::optional<std::size_t> CurrentRow() const noexcept { return _currentSubmenuTransition; }
    // The sub-menu made for a row; null before the first opening.
    std::shared_ptr<SubMenu> SubMenuOf(std::size_t row) const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend void RegisterMenuTraversalFieldTables();
    void Initialize();
    void ShowRow(std::size_t row);
    void OnReturnMenu(ReturnMenuEvent& entityEvent);
    Engine::UIElements::VisualElement* DocumentRoot() const;

    Engine::Handle<Engine::UIElements::UIDocument> _uiDocument;
    std::vector<SubMenuTransition> _submenuTransition;
    std::weak_ptr<Engine::DI::DiContainer> _container;
    std::shared_ptr<Analytics::Core::AnalyticsSaveData> _analyticsSaveData;
    // One per row, in table order; null where the row's element or class was missing.
    std::vector<std::shared_ptr<SubMenu>> _instantiatedSubMenus;
    std::optional<std::size_t> _currentSubmenuTransition;
    bool _initialized = false;
    bool _isOpen = false;
};

} // namespace Verrin::Menu
