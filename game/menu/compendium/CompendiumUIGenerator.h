#pragma once
// Builds a tabbed menu's tabs when its object becomes active: under the document's element named
// `_menuName` ("Compendium" or "Tasks"), in its "Tab-View", one tab per registered concrete
// ICompendium class whose TabParentMenu names that menu (by TabOrder, ties in registration order),
// each filled with the tab object's own element. The tab objects of the previous build are disposed
// when the next build starts (and when the generator goes), so a tab subscribed to a service does
// not stay subscribed once its tab is discarded. A tab class without TabLabel throws out of the
// building (tabs added so far stay). Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/UIDocument.h"
#include "game/menu/compendium/ICompendium.h"

namespace Verrin::Menu::Compendium {

void RegisterCompendiumFieldTables();

class CompendiumUIGenerator : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr const char* TabViewElementName = "Tab-View";
    static constexpr const char* BackButtonElementName = "Back-Button";

    void InjectMembers(Engine::DI::Injector& in) override { in.Method(this, &CompendiumUIGenerator::Construct); }
    void Construct(Engine::DI::DiContainer& container) { _container = container.weak_from_this(); }
    void SetContainer(const std::shared_ptr<Engine::DI::DiContainer>& container) { _container = container; }
    void SetUIDocument(Engine::Handle<Engine::UIElements::UIDocument> document) { _uiDocument = document; }
    void SetMenuName(std::string name) { _menuName = std::move(name); }
    const std::string& menuName() const noexcept { return _menuName; }

    void DiscoverAndInstantiateCompendiumTabs(Engine::UIElements::TabView& tabView,
                                              const std::shared_ptr<Engine::UIElements::VisualElement>& backButton);
    // The tab objects of the last build, in tab order.
    const std::vector<std::shared_ptr<ICompendium>>& tabs() const noexcept { return _tabs; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend void RegisterCompendiumFieldTables();
    void DisposeTabs();

    std::string _menuName;
    Engine::Handle<Engine::UIElements::UIDocument> _uiDocument;
    std::weak_ptr<Engine::DI::DiContainer> _container;
    std::vector<std::shared_ptr<ICompendium>> _tabs;
};

} // namespace Verrin::Menu::Compendium
