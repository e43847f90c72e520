/*
 * Turns registered compendium classes into live tabs. OnEnable looks up the tab view and the back
 * button by name, and the discovery step then filters and sorts the types, creates and injects an
 * object for each, and asks it for its content. _tabs shares ownership of these objects until
 * DisposeTabs empties it, at the next build or on destruction.
 */
#include "game/menu/compendium/CompendiumUIGenerator.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Exceptions.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/IDisposable.h"
#include "game/menu/settings/SettingsAnnotations.h"
#include "game/menu/settings/SettingsDataSource.h"

namespace Verrin::Menu::Compendium {

namespace UI = Engine::UIElements;
using Settings::TabLabel;
using Settings::TabOrder;
using Settings::TabParentMenu;

namespace {

// A type without the annotation is sorted by the default order instead of being left out.
int32_t TabOrderOf(const Engine::TypeInfo& type) {
    const TabOrder* order = type.annotations().Find<TabOrder>();
    return order ? order->Order : TabOrder::Default;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// A friend of the generator, since the table needs pointers to its private fields.
void RegisterCompendiumFieldTables() {
    RegisterCompendiumInterface();
    Engine::FieldTables::RegisterOnce("Menu.Compendium", [] {
        Engine::FieldTableBuilder<CompendiumUIGenerator>("Verrin.Menu.Compendium.CompendiumUIGenerator", "Menu")
            .Field("_menuName", &CompendiumUIGenerator::_menuName)
            .Field("_uiDocument", &CompendiumUIGenerator::_uiDocument)
            .Register();
    });
}

// Each missing piece ends the build quietly, except the back button: without it the tabs are still
// built and get null.
void CompendiumUIGenerator::OnEnable() {
    if (!_uiDocument) return;
    UI::VisualElement* root = _uiDocument->rootVisualElement();
    if (root == nullptr) return;
    UI::VisualElement* menu = root->Q(_menuName);
    if (menu == nullptr) return;
    auto* tabView = menu->Q<UI::TabView>(TabViewElementName);
    if (tabView == nullptr) return;
    UI::VisualElement* back = menu->Q(BackButtonElementName);
    DiscoverAndInstantiateCompendiumTabs(*tabView, back ? back->self() : nullptr);
}

void CompendiumUIGenerator::OnDestroy() { DisposeTabs(); }

void CompendiumUIGenerator::DisposeTabs() {
    std::vector<std::shared_ptr<ICompendium>> discarded;
    // Emptying _tabs before the calls means that a Dispose leading back here finds nothing to
    // dispose twice.
    discarded.swap(_tabs);
    for (const std::shared_ptr<ICompendium>& tab : discarded)
        if (auto* disposable = dynamic_cast<Engine::DI::IDisposable*>(tab.get())) disposable->Dispose();
}

void CompendiumUIGenerator::DiscoverAndInstantiateCompendiumTabs(UI::TabView& tabView,
                                                                 const std::shared_ptr<UI::VisualElement>& backButton) {
    DisposeTabs();
    std::vector<const Engine::TypeInfo*> types = Engine::TypeRegistry::DerivedTypes(Engine::TypeId::Of<ICompendium>());
    std::erase_if(types, [this](const Engine::TypeInfo* t) {
        const TabParentMenu* parent = t->annotations().Find<TabParentMenu>();
        return !t->CanCreate() || parent == nullptr || parent->ParentMenu != _menuName;
    });
    std::stable_sort(types.begin(), types.end(),
                     [](const Engine::TypeInfo* a, const Engine::TypeInfo* b) { return TabOrderOf(*a) < TabOrderOf(*b); });
    const std::shared_ptr<Engine::DI::DiContainer> container = _container.lock();
    for (const Engine::TypeInfo* type : types) {
        const TabLabel* label = type->annotations().Find<TabLabel>();
        if (label == nullptr) throw Engine::InvalidOperationException("The compendium tab '" + type->fullName() + "' has no TabLabel.");
        std::shared_ptr<void> instance = type->CreateInstance();
        // The instance is an untyped pointer to the concrete object, and its ICompendium part may
        // lie at another address, so the registry has to convert it; a plain static_cast from void
        // would not adjust it.
        auto* raw = static_cast<ICompendium*>(Engine::TypeRegistry::Cast(instance.get(), type->id(), Engine::TypeId::Of<ICompendium>()));
        if (raw == nullptr) throw Engine::InvalidOperationException("'" + type->fullName() + "' is not an ICompendium.");
        // Shares ownership with the registry's instance, so the object lives as long as its tab's entry.
        std::shared_ptr<ICompendium> compendium(instance, raw);
        // Has to precede GenerateElement, which reads the injected services.
        if (container) container->Inject(*compendium);
        // Stored before the content is made, so an object whose GenerateElement throws is still
        // disposed later.
        _tabs.push_back(compendium);
        auto tab = std::make_shared<UI::Tab>(label->Label);
        tab->AddToClassList("compendium-tab");
        tab->AddToClassList("compendium-tab-" + Lower(label->Label));
        // Bindings in a tab's content reach the tab object's registered members.
        tab->SetDataSource(std::make_shared<Settings::SettingsDataSource>(*type, instance));
        // A null result leaves the tab empty, but it is still added.
        if (std::shared_ptr<UI::VisualElement> content = compendium->GenerateElement(backButton)) tab->Add(content);
        tabView.AddTab(tab);
    }
}

} // namespace Verrin::Menu::Compendium
