#pragma once
// Builds the settings view's tabs when its object becomes active: under the document's "Settings"
// element, in its "Tab-View", one tab per registered concrete ISettings class (by TabOrder, ties in
// registration order) and one row per property annotated with a Section, each bound both ways to its
// property. Nothing is cached between activations; the tab objects live as their tabs' data sources.
// A tab class the container cannot make, a sectioned property without LabelName or ElementType, or
// an unknown element kind throws out of the building (tabs added so far stay). Main thread only.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/TypeInfo.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/uitk/DropdownField.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/UIDocument.h"
#include "game/menu/settings/CustomElementFactory.h"
#include "game/menu/settings/IOptionsProvider.h"
#include "game/menu/settings/ISettings.h"
#include "game/menu/settings/SettingsAnnotations.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::Menu::Settings {

void RegisterSettingsFieldTables();

// A tab object seen by its bindings: property paths are the registered member names.
class SettingsDataSource;

class SettingsUIGenerator : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr const char* SettingsElementName = "Settings";
    static constexpr const char* TabViewElementName = "Tab-View";

    void InjectMembers(Engine::DI::Injector& in) override {
        in.Method(this, &SettingsUIGenerator::Construct);
        in.Optional(_customElementFactory);
    }
    void Construct(Engine::DI::DiContainer& container) { _container = container.weak_from_this(); }
    void SetContainer(const std::shared_ptr<Engine::DI::DiContainer>& container) { _container = container; }
    void SetCustomElementFactory(std::shared_ptr<ICustomElementFactory> factory) { _customElementFactory = std::move(factory); }
    void SetUIDocument(Engine::Handle<Engine::UIElements::UIDocument> document) { _uiDocument = document; }
    // The platform rows are filtered by; the running platform unless set.
    void SetPlatform(WildWeave::Platform platform) { _platform = platform; _platformSet = true; }

    void DiscoverAndInstantiateSettings(Engine::UIElements::TabView& tabView);
    // Fills one tab's scroll view; whether any section was added.
    bool GenerateUIForSettings(const std::shared_ptr<SettingsDataSource>& settings, Engine::UIElements::VisualElement& parent);
    std::shared_ptr<Engine::UIElements::VisualElement> CreateUIForProperty(const Engine::MemberInfo& member,
                                                                           const std::string& sectionName,
                                                                           const std::shared_ptr<SettingsDataSource>& settings,
                                                                           bool isFirstChild);
    std::shared_ptr<IOptionsProvider> ResolveOptionsProvider(const ArrayOptionsProvider& provider);
    static void SetChoicesFromProvider(Engine::UIElements::DropdownField& dropdown, const IOptionsProvider& provider,
                                       bool init = true);

    // The value a slider shows for a raw value: the nearest multiple of the step, halves to even.
    static float SnapToStep(float value, float step);

protected:
    void OnEnable() override;

private:
    friend void RegisterSettingsFieldTables();
    using ElementPtr = std::shared_ptr<Engine::UIElements::VisualElement>;

    ElementPtr GenerateDropdown(const Engine::MemberInfo& member, const std::string& rowName, bool isFirstChild);
    ElementPtr GenerateEnumDropdown(const Engine::MemberInfo& member, const std::string& label, bool isFirstChild);
    ElementPtr GenerateSlider(const Engine::MemberInfo& member, bool isFirstChild);
    ElementPtr GenerateCheckbox(const Engine::MemberInfo& member, Engine::UIElements::VisualElement& row, bool isFirstChild);
    ElementPtr GenerateCustomElement(const Engine::MemberInfo& member, Engine::UIElements::VisualElement& row, bool isFirstChild);
    ElementPtr GenerateButtonElement(const Engine::MemberInfo& member, const SettingsDataSource& settings,
                                     const std::string& label, bool isFirstChild);
    ElementPtr GenerateLabelElement(const Engine::MemberInfo& member, const std::string& rowName, bool isFirstChild);
    WildWeave::Platform CurrentPlatform() const;

    Engine::Handle<Engine::UIElements::UIDocument> _uiDocument;
    std::weak_ptr<Engine::DI::DiContainer> _container;
    std::shared_ptr<ICustomElementFactory> _customElementFactory;
    WildWeave::Platform _platform = static_cast<WildWeave::Platform>(0);
    bool _platformSet = false;
};

} // namespace Verrin::Menu::Settings
