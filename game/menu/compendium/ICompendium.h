#pragma once
// One tab of a compendium-like menu: every registered concrete class implementing it whose
// TabParentMenu names that menu is one of its tabs (TabOrder and TabLabel as for the settings tabs).
// Made anew through the container each time the menu's tabs are built.
#include <memory>

#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/Injector.h"
#include "engine/uitk/VisualElement.h"

namespace Verrin::Menu::Compendium {

class ICompendium {
public:
    virtual ~ICompendium() = default;
    // The tab's whole content; called once per build. backButton is the menu's back button (may be
    // null), which a tab may give the focus to.
    virtual std::shared_ptr<Engine::UIElements::VisualElement> GenerateElement(
        const std::shared_ptr<Engine::UIElements::VisualElement>& backButton) = 0;
    // Collaborators from the container.
    virtual void InjectMembers(Engine::DI::Injector&) {}
};

// Enters ICompendium in the type registry (once), so that tab classes can name it as their interface.
inline void RegisterCompendiumInterface() {
    if (Engine::TypeRegistry::Get<ICompendium>() == nullptr)
        Engine::TypeBuilder<ICompendium>("Verrin.Menu.Compendium.ICompendium", "Menu").Interface().Register();
}

} // namespace Verrin::Menu::Compendium
