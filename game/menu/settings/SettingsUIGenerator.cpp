#include "game/menu/settings/SettingsUIGenerator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/DataBinding.h"
#include "engine/uitk/EnumField.h"
#include "engine/uitk/FocusController.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/ScrollView.h"
#include "engine/uitk/Slider.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/TextField.h"
#include "engine/uitk/Toggle.h"
#include "engine/uitk/UIEvents.h"
#include "game/menu/settings/SettingsDataSource.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::Menu::Settings {

namespace UI = Engine::UIElements;

namespace {

std::string WithoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') out += c;
    return out;
}

std::string ButtonRowName(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') out += '-';
        else out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

void Bind(UI::VisualElement& field, const std::string& property, const Engine::MemberInfo& member) {
    field.SetBinding(property, std::make_shared<UI::DataBinding>(member.name(), UI::BindingMode::TwoWay));
}

int32_t TabOrderOf(const Engine::TypeInfo& type) {
    const TabOrder* order = type.annotations().Find<TabOrder>();
    return order ? order->Order : TabOrder::Default;
}

// Lets clicks through to the row.
void PassClicks(UI::VisualElement& element) { element.SetPickingMode(UI::PickingMode::Ignore); }

} // namespace

float SettingsUIGenerator::SnapToStep(float value, float step) {
    if (!(step > 0.0f)) return value;
    return static_cast<float>(std::nearbyint(static_cast<double>(value) / step) * step);
}

WildWeave::Platform SettingsUIGenerator::CurrentPlatform() const {
    return _platformSet ? _platform : WildWeave::PlatformSpecificObject::CurrentPlatform();
}

void SettingsUIGenerator::OnEnable() {
    if (!_uiDocument) return;
    UI::VisualElement* root = _uiDocument->rootVisualElement();
    if (root == nullptr) return;
    UI::VisualElement* settings = root->Q(SettingsElementName);
    if (settings == nullptr) return;
    if (auto* tabView = settings->Q<UI::TabView>(TabViewElementName)) DiscoverAndInstantiateSettings(*tabView);
}

void SettingsUIGenerator::DiscoverAndInstantiateSettings(UI::TabView& tabView) {
    std::vector<const Engine::TypeInfo*> types = Engine::TypeRegistry::DerivedTypes(Engine::TypeId::Of<ISettings>());
    std::erase_if(types, [](const Engine::TypeInfo* t) { return !t->CanCreate(); });
    std::stable_sort(types.begin(), types.end(),
                     [](const Engine::TypeInfo* a, const Engine::TypeInfo* b) { return TabOrderOf(*a) < TabOrderOf(*b); });
    const std::shared_ptr<Engine::DI::DiContainer> container = _container.lock();
    for (const Engine::TypeInfo* type : types) {
        std::shared_ptr<void> instance = type->CreateInstance();
        auto* settings = static_cast<ISettings*>(Engine::TypeRegistry::Cast(instance.get(), type->id(), Engine::TypeId::Of<ISettings>()));
        if (settings == nullptr) throw Engine::InvalidOperationException("'" + type->fullName() + "' is not an ISettings.");
        if (container) container->Inject(*settings);
        if (!settings->Enabled()) continue;
        const TabLabel* label = type->annotations().Find<TabLabel>();
        if (label == nullptr) throw Engine::InvalidOperationException("The settings tab '" + type->fullName() + "' has no TabLabel.");
        auto source = std::make_shared<SettingsDataSource>(*type, std::move(instance));
        auto tab = std::make_shared<UI::Tab>(label->Label);
        tab->SetDataSource(source);
        tab->AddToClassList("settings-tab");
        auto scroll = std::make_shared<UI::ScrollView>(UI::ScrollViewMode::Vertical);
        scroll->AddToClassList("settings-tab-scrollview");
        tab->Add(scroll);
        if (GenerateUIForSettings(source, *scroll)) tabView.AddTab(tab);
    }
}

bool SettingsUIGenerator::GenerateUIForSettings(const std::shared_ptr<SettingsDataSource>& settings, UI::VisualElement& parent) {
    const Sections* sections = settings->type().annotations().Find<Sections>();
    if (sections == nullptr || sections->SectionsList.empty()) return false;
    const std::vector<Engine::MemberInfo>& members = settings->type().members();
    int counter = 0;
    bool anyAdded = false;
    ElementPtr lastRow;
    for (const std::string& sectionName : sections->SectionsList) {
        std::vector<const Engine::MemberInfo*> selected;
        for (const Engine::MemberInfo& member : members) {
            if (member.IsStatic()) continue;
            const Section* section = member.annotations().Find<Section>();
            if (section != nullptr && section->Name == sectionName) selected.push_back(&member);
        }
        // Without a SectionOrder a row sorts before every row that has one.
        std::stable_sort(selected.begin(), selected.end(), [](const Engine::MemberInfo* a, const Engine::MemberInfo* b) {
            const SectionOrder* oa = a->annotations().Find<SectionOrder>();
            const SectionOrder* ob = b->annotations().Find<SectionOrder>();
            if (oa == nullptr || ob == nullptr) return oa == nullptr && ob != nullptr;
            return oa->Order < ob->Order;
        });
        auto sectionElement = std::make_shared<UI::VisualElement>(sectionName + "-Settings");
        sectionElement->AddToClassList("settings-section");
        auto sectionLabel = std::make_shared<UI::Label>(sectionName);
        sectionLabel->SetName(sectionName + "-Settings-Label");
        sectionLabel->AddToClassList("settings-section-label");
        sectionElement->Add(sectionLabel);
        ElementPtr sectionLast;
        for (const Engine::MemberInfo* member : selected) {
            const bool first = sectionLast == nullptr;
            ElementPtr row = CreateUIForProperty(*member, sectionName, settings, first);
            if (!row) continue;
            if (first) row->AddToClassList("first-child");
            row->AddToClassList(counter % 2 == 0 ? "even-child" : "odd-child");
            ++counter;
            sectionElement->Add(row);
            sectionLast = row;
        }
        if (!sectionLast) continue;
        sectionLast->AddToClassList("last-child-before-section");
        if (!anyAdded) sectionLabel->AddToClassList("first-child");
        parent.Add(sectionElement);
        anyAdded = true;
        lastRow = sectionLast;
    }
    if (lastRow) lastRow->RemoveFromClassList("last-child-before-section");
    return anyAdded;
}

std::shared_ptr<UI::VisualElement> SettingsUIGenerator::CreateUIForProperty(const Engine::MemberInfo& member,
                                                                           const std::string& sectionName,
                                                                           const std::shared_ptr<SettingsDataSource>& settings,
                                                                           bool isFirstChild) {
    const auto& notes = member.annotations();
    if (const Platforms* platforms = notes.Find<Platforms>();
        platforms != nullptr && !WildWeave::IsWithin(CurrentPlatform(), platforms->PlatformMask))
        return nullptr;
    const LabelName* label = notes.Find<LabelName>();
    const ElementType* kind = notes.Find<ElementType>();
    if (label == nullptr) throw Engine::InvalidOperationException("The setting '" + member.name() + "' has no LabelName.");
    if (kind == nullptr) throw Engine::InvalidOperationException("The setting '" + member.name() + "' has no ElementType.");
    const TooltipDescription* description = notes.Find<TooltipDescription>();

    const bool isButton = kind->SettingElementType == SettingElementType::Button;
    auto row = std::make_shared<UI::VisualElement>(isButton ? ButtonRowName(sectionName + "-Settings-" + label->Name)
                                                            : sectionName + "-Settings-" + WithoutBlanks(label->Name));
    row->AddToClassList("settings-element");
    auto rows = std::make_shared<UI::VisualElement>();
    rows->AddToClassList("settings-element-rows");
    auto columns = std::make_shared<UI::VisualElement>();
    columns->AddToClassList("settings-element-columns");
    auto labelElement = std::make_shared<UI::Label>(label->Name);
    labelElement->AddToClassList("settings-element-label");
    columns->Add(labelElement);
    if (description != nullptr) {
        auto descriptionElement = std::make_shared<UI::Label>(description->Description);
        descriptionElement->AddToClassList("settings-element-description");
        columns->Add(descriptionElement);
    }
    rows->Add(columns);
    row->Add(rows);

    ElementPtr field;
    switch (kind->SettingElementType) {
    case SettingElementType::Dropdown: field = GenerateDropdown(member, row->name(), isFirstChild); break;
    case SettingElementType::EnumDropdown: field = GenerateEnumDropdown(member, label->Name, isFirstChild); break;
    case SettingElementType::Slider: field = GenerateSlider(member, isFirstChild); break;
    case SettingElementType::Checkbox:
        field = GenerateCheckbox(member, *row, isFirstChild);
        PassClicks(*rows);
        PassClicks(*columns);
        PassClicks(*labelElement);
        break;
    case SettingElementType::Custom: field = GenerateCustomElement(member, *row, isFirstChild); break;
    case SettingElementType::Button: field = GenerateButtonElement(member, *settings, label->Name, isFirstChild); break;
    case SettingElementType::Label: field = GenerateLabelElement(member, row->name(), isFirstChild); break;
    default:
        throw Engine::ArgumentOutOfRangeException("The setting '" + member.name() + "' has an unknown element type.");
    }
    if (!field) return nullptr;
    field->AddToClassList("settings-element-field");
    rows->Add(field);
    return row;
}

std::shared_ptr<UI::VisualElement> SettingsUIGenerator::GenerateDropdown(const Engine::MemberInfo& member,
                                                                        const std::string& rowName, bool isFirstChild) {
    const ArrayOptions* options = member.annotations().Find<ArrayOptions>();
    std::vector<std::string> choices = options ? options->Options : std::vector<std::string>{};
    const int32_t initial = choices.empty() ? -1 : 0;
    auto dropdown = std::make_shared<UI::DropdownField>(std::string(), std::move(choices), initial);
    dropdown->SetName(rowName);
    if (isFirstChild) dropdown->AddToClassList("initial-focus");
    if (const ArrayOptionsProvider* providerType = member.annotations().Find<ArrayOptionsProvider>()) {
        if (std::shared_ptr<IOptionsProvider> provider = ResolveOptionsProvider(*providerType)) {
            SetChoicesFromProvider(*dropdown, *provider, true);
            std::weak_ptr<UI::DropdownField> weakDropdown = dropdown;
            std::weak_ptr<IOptionsProvider> weakProvider = provider;
            const auto onChanged = Engine::Delegate<void()>::FromLambda(dropdown.get(), [weakDropdown, weakProvider] {
                auto d = weakDropdown.lock();
                auto p = weakProvider.lock();
                if (d && p) SetChoicesFromProvider(*d, *p, false);
            });
            provider->OptionsChanged.Add(onChanged);
            // The drop-down keeps the provider alive while it is shown; leaving the panel ends the subscription.
            dropdown->SetUserData(provider);
            dropdown->RegisterCallback<UI::DetachFromPanelEvent>(
                Engine::Delegate<void(UI::DetachFromPanelEvent&)>::FromLambda(dropdown.get(), [weakProvider, onChanged](UI::DetachFromPanelEvent&) {
                    if (auto p = weakProvider.lock()) p->OptionsChanged.Remove(onChanged);
                }));
        }
    }
    Bind(*dropdown, "index", member);
    auto wrapper = std::make_shared<UI::VisualElement>();
    wrapper->AddToClassList("settings-dropdown");
    wrapper->Add(dropdown);
    return wrapper;
}

std::shared_ptr<IOptionsProvider> SettingsUIGenerator::ResolveOptionsProvider(const ArrayOptionsProvider& provider) {
    const std::shared_ptr<Engine::DI::DiContainer> container = _container.lock();
    if (container && provider.Resolve) {
        try {
            if (std::shared_ptr<IOptionsProvider> fromContainer = provider.Resolve(*container)) return fromContainer;
        } catch (const std::exception&) {
            // A provider the container cannot make is made directly below.
        }
    }
    return provider.Make ? provider.Make() : nullptr;
}

void SettingsUIGenerator::SetChoicesFromProvider(UI::DropdownField& dropdown, const IOptionsProvider& provider, bool init) {
    const int32_t previousIndex = dropdown.index();
    const std::string previousText = dropdown.value();
    dropdown.SetChoices(provider.GetOptions());
    const std::vector<std::string>& options = dropdown.choices();
    if (options.empty()) {
        dropdown.SetIndexWithoutNotify(-1);
        return;
    }
    if (previousIndex == 0) {
        dropdown.SetIndexWithoutNotify(0);
        return;
    }
    const auto found = previousText.empty() ? options.end() : std::find(options.begin(), options.end(), previousText);
    if (found != options.end()) {
        dropdown.SetIndexWithoutNotify(static_cast<int32_t>(found - options.begin()));
    } else if (init) {
        dropdown.SetIndexWithoutNotify(0);
    } else {
        dropdown.SetIndex(0);
    }
}

std::shared_ptr<UI::VisualElement> SettingsUIGenerator::GenerateEnumDropdown(const Engine::MemberInfo& member,
                                                                            const std::string& label, bool isFirstChild) {
    const EnumOptions* options = member.annotations().Find<EnumOptions>();
    if (options == nullptr) throw Engine::InvalidOperationException("The setting '" + member.name() + "' has no EnumOptions.");
    const Engine::TypeInfo* enumType = Engine::TypeRegistry::Get(options->EnumType);
    if (enumType == nullptr || !enumType->IsEnum())
        throw Engine::InvalidOperationException("The enumeration of the setting '" + member.name() + "' is not registered.");
    std::vector<UI::EnumField::Entry> table;
    for (const Engine::EnumeratorInfo& e : enumType->enumerators()) table.emplace_back(e.name, static_cast<int32_t>(e.value));
    auto field = std::make_shared<UI::EnumField>(label);
    field->Init(std::move(table), options->DefaultValue);
    field->AddToClassList("settings-enum-dropdown");
    if (isFirstChild) field->AddToClassList("initial-focus");
    Bind(*field, "value", member);
    return field;
}

std::shared_ptr<UI::VisualElement> SettingsUIGenerator::GenerateSlider(const Engine::MemberInfo& member, bool isFirstChild) {
    const ValueRange* range = member.annotations().Find<ValueRange>();
    const float low = range ? range->Min : 0.0f;
    const float high = range ? range->Max : 100.0f;
    const SliderStepSize* stepSize = member.annotations().Find<SliderStepSize>();
    const float step = stepSize ? stepSize->StepSize : 0.1f;
    auto slider = std::make_shared<UI::Slider>(std::string(), low, high);
    slider->SetShowInputField(true);
    slider->SetPageSize(0.0f);
    if (UI::TextField* input = slider->inputField()) {
        // The number only shows the value: the slider stays one focus stop.
        input->Visit([](UI::VisualElement& e) {
            e.SetFocusable(false);
            e.SetPickingMode(UI::PickingMode::Ignore);
            return true;
        });
    }
    slider->AddToClassList("settings-slider");
    if (isFirstChild) slider->AddToClassList("initial-focus");
    UI::Slider* raw = slider.get();
    slider->RegisterCallback<UI::ChangeEvent<float>>(
        Engine::Delegate<void(UI::ChangeEvent<float>&)>::FromLambda(raw, [raw, step](UI::ChangeEvent<float>& change) {
            const float snapped = SnapToStep(change.newValue, step);
            if (std::fabs(snapped - raw->value()) > 1e-6f * std::max(std::fabs(snapped), std::fabs(raw->value())))
                raw->SetValueWithoutNotify(snapped);
        }));
    slider->RegisterCallback<UI::NavigationMoveEvent>(
        Engine::Delegate<void(UI::NavigationMoveEvent&)>::FromLambda(raw, [raw, step](UI::NavigationMoveEvent& move) {
            if (move.direction != UI::NavigationDirection::Left && move.direction != UI::NavigationDirection::Right) return;
            const float delta = move.direction == UI::NavigationDirection::Left ? -step : step;
            const float next = std::clamp(SnapToStep(raw->value() + delta, step), raw->lowValue(), raw->highValue());
            raw->SetValue(next);
            move.StopPropagation();
            if (UI::Panel* panel = raw->panel()) panel->focusController().IgnoreEvent(move);
        }),
        UI::TrickleDown::TrickleDown);
    Bind(*slider, "value", member);
    return slider;
}

std::shared_ptr<UI::VisualElement> SettingsUIGenerator::GenerateCheckbox(const Engine::MemberInfo& member, UI::VisualElement& row,
                                                                        bool isFirstChild) {
    auto toggle = std::make_shared<UI::Toggle>();
    toggle->AddToClassList("settings-checkbox");
    if (isFirstChild) toggle->AddToClassList("initial-focus");
    std::weak_ptr<UI::Toggle> weakToggle = toggle;
    // A click anywhere on the row flips the toggle; the toggle's own clicks flip it already.
    row.RegisterCallback<UI::ClickEvent>(Engine::Delegate<void(UI::ClickEvent&)>::FromLambda(&row, [weakToggle](UI::ClickEvent& click) {
        auto t = weakToggle.lock();
        if (!t) return;
        for (UI::VisualElement* e = click.target(); e != nullptr; e = e->parent())
            if (e == t.get()) return;
        t->SetValue(!t->value());
    }));
    Bind(*toggle, "value", member);
    return toggle;
}

std::shared_ptr<UI::VisualElement> SettingsUIGenerator::GenerateCustomElement(const Engine::MemberInfo& member, UI::VisualElement& row,
                                                                             bool isFirstChild) {
    const CustomElement* custom = member.annotations().Find<CustomElement>();
    if (custom == nullptr) {
        Engine::Log::Error("No CustomElementAttribute found for Custom Element property");
        return nullptr;
    }
    std::shared_ptr<UI::VisualTreeAsset> asset = _customElementFactory ? _customElementFactory->Create(custom->Name) : nullptr;
    std::shared_ptr<UI::TemplateContainer> instance = asset ? asset->Instantiate() : nullptr;
    if (!instance) {
        Engine::Log::Error("No VisualTreeAsset found for " + custom->Name);
        return nullptr;
    }
    instance->AddToClassList("custom-settings-element-field");
    if (isFirstChild) instance->AddToClassList("initial-focus");
    row.SetFocusable(true);
    row.SetDelegatesFocus(true);
    return instance;
}

std::shared_ptr<UI::VisualElement> SettingsUIGenerator::GenerateButtonElement(const Engine::MemberInfo& member,
                                                                             const SettingsDataSource& settings,
                                                                             const std::string& label, bool isFirstChild) {
    if (member.kind() != Engine::MemberInfo::Kind::Property) {
        Engine::Log::Error("MemberInfo to PropertyInfo cast failed. Action declaration must be property.");
        return nullptr;
    }
    const ButtonLabel* caption = member.annotations().Find<ButtonLabel>();
    auto button = std::make_shared<UI::Button>(caption ? caption->Name : label);
    if (isFirstChild) button->AddToClassList("initial-focus");
    std::function<void()> action;
    if (member.CanRead()) {
        const std::any value = member.GetValue(settings.instance());
        if (const auto* f = std::any_cast<std::function<void()>>(&value)) action = *f;
    }
    if (action) button->clicked.Add(Engine::Delegate<void()>::FromLambda(button.get(), [action] { action(); }));
    auto wrapper = std::make_shared<UI::VisualElement>();
    wrapper->AddToClassList("settings-button");
    wrapper->Add(button);
    return wrapper;
}

std::shared_ptr<UI::VisualElement> SettingsUIGenerator::GenerateLabelElement(const Engine::MemberInfo& member,
                                                                            const std::string& rowName, bool isFirstChild) {
    auto text = std::make_shared<UI::Label>();
    text->SetName(rowName);
    text->SetFocusable(true);
    text->SetSelectable(true);
    text->AddToClassList("settings-label");
    text->AddToClassList("force-allow-focus");
    if (isFirstChild) text->AddToClassList("initial-focus");
    Bind(*text, "text", member);
    return text;
}

} // namespace Verrin::Menu::Settings
