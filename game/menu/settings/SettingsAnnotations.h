#pragma once
// What a settings tab class and its properties say about the menu: given with the class's and the
// properties' registration (Engine::TypeBuilder::Annotate / With) and read only while tabs are built.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/di/DiContainer.h"
#include "game/menu/settings/IOptionsProvider.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::Menu::Settings {

enum class SettingElementType : int32_t {
    Dropdown = 0,
    EnumDropdown = 1,
    Slider = 2,
    Checkbox = 3,
    Custom = 4,
    Button = 5,
    Label = 6,
};

// ---- On the class ----
// The tab's sections in display order; also their captions. A class without it shows no tab.
struct Sections {
    std::vector<std::string> SectionsList;
};
struct TabOrder {
    static constexpr int32_t Default = 999;
    int32_t Order = Default;
};
// Required on every tab class.
struct TabLabel {
    std::string Label;
};
// The tabbed menu a compendium tab belongs to, by the name of the menu's element; compared exactly.
// A compendium class without it belongs to no menu.
struct TabParentMenu {
    std::string ParentMenu;
};

// ---- On a property ----
// Compared with the Sections entries by exact equality. A property without it gets no row.
struct Section {
    std::string Name;
};
struct SectionOrder {
    int32_t Order = 0;
};
// Required with Section.
struct LabelName {
    std::string Name;
};
// Required with Section.
struct ElementType {
    ::Verrin::Menu::Settings::SettingElementType SettingElementType = ::Verrin::Menu::Settings::SettingElementType::Label;
};
struct TooltipDescription {
    std::string Description;
};
// The row is built only where every bit of the current platform lies in the mask.
struct Platforms {
    WildWeave::Platform PlatformMask = static_cast<WildWeave::Platform>(0);
};
struct ArrayOptions {
    std::vector<std::string> Options;
};
// Run-time choices: ProviderType must implement IOptionsProvider. Resolve asks a container for it
// (throwing when the container cannot make it); Make makes one directly.
struct ArrayOptionsProvider {
    Engine::TypeId ProviderType;
    std::function<std::shared_ptr<IOptionsProvider>(Engine::DI::DiContainer&)> Resolve;
    std::function<std::shared_ptr<IOptionsProvider>()> Make;
    template <class P>
        requires std::is_base_of_v<IOptionsProvider, P>
    static ArrayOptionsProvider Of() {
        return {Engine::TypeId::Of<P>(),
                [](Engine::DI::DiContainer& container) -> std::shared_ptr<IOptionsProvider> { return container.TryResolve<P>(); },
                []() -> std::shared_ptr<IOptionsProvider> { return std::make_shared<P>(); }};
    }
};
// The enumeration of an EnumDropdown row, with its conversions to and from the integer the field shows.
struct EnumOptions {
    Engine::TypeId EnumType;
    int32_t DefaultValue = 0;
    std::function<int32_t(const std::any&)> ToInt;
    std::function<std::any(int32_t)> FromInt;

    template <class E>
        requires std::is_enum_v<E>
    static EnumOptions Of(E defaultValue) {
        return {Engine::TypeId::Of<E>(), static_cast<int32_t>(defaultValue),
                [](const std::any& v) { return static_cast<int32_t>(std::any_cast<E>(v)); },
                [](int32_t v) { return std::any(static_cast<E>(v)); }};
    }
    template <class E>
    E GetDefaultEnumValue() const {
        return static_cast<E>(DefaultValue);
    }
};
struct ValueRange {
    float Min = 0.0f;
    float Max = 100.0f;
};
struct SliderStepSize {
    float StepSize = 0.1f;
};
struct ButtonLabel {
    std::string Name;
};
// The UI template of a Custom row, by name.
struct CustomElement {
    std::string Name;
};

} // namespace Verrin::Menu::Settings
