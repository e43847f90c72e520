/*
 * Writes style classes onto one menu element from the platform, the user rig and three state
 * sources. Start launches a routine that adds the platform classes, waits for the rig and then
 * applies each state rule once; OnEnable separately subscribes the same rules to their sources'
 * change events. Each rule fetches the element and reads its source anew, so it can run at any
 * time and in any order.
 */
#include "game/menu/classes/MenuSetPlatformClasses.h"

#include "packages/scene/platforms/PlatformMaskCodec.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::Menu {

namespace {

using WildWeave::PlatformSpecificObject;

// One row of the table: a class and the test that decides whether the current platform gets it.
// The tests are independent, so one platform can collect several classes.
struct PlatformGroup {
    const char* className;
    bool (*holds)();
};

// In the order the classes are added.
constexpr PlatformGroup PlatformGroups[] = {
    {"desktop", &PlatformSpecificObject::IsDesktop},
    {"steam-deck", &PlatformSpecificObject::IsSteamDeck},
    {"mobile", &PlatformSpecificObject::IsMobile},
    {"console", &PlatformSpecificObject::IsConsole},
    {"pc", &PlatformSpecificObject::IsPC},
    {"meta-store", &PlatformSpecificObject::IsMetaStore},
    {"steam-store", &PlatformSpecificObject::IsSteamStore},
    {"playstation-store", &PlatformSpecificObject::IsPlaystationStore},
    {"ios-store", &PlatformSpecificObject::IsIosStore},
};

// The enumeration's name of one platform; empty for a value that names none (the unknown platform).
std::string PlatformName(WildWeave::Platform platform) {
    // A linear search in which the first match wins, should two names share a value.
    for (const auto& [name, value] : WildWeave::Detail::PlatformNames())
        if (value == platform) return name;
    return {};
}

} // namespace

// Replaces only the injected pointers. The rules read the new services from their next run, while
// the subscriptions stay on the old ones until the next OnEnable.
void MenuSetPlatformClasses::SetServices(Services services) {
    _userInfo = std::move(services.userInfo);
    _microphoneSettingsSessionSaveData = std::move(services.microphoneSettingsSessionSaveData);
    _rateUsSaveData = std::move(services.rateUsSaveData);
    _lastUsedInputDevice = std::move(services.lastUsedInputDevice);
}

void MenuSetPlatformClasses::OnEnable() {
    // Drops whatever an earlier OnEnable left behind, so no handler is subscribed twice.
    Unsubscribe();
    _subscribedMicrophone = _microphoneSettingsSessionSaveData;
    _subscribedRateUs = _rateUsSaveData;
    _subscribedDevice = _lastUsedInputDevice;
    if (_subscribedMicrophone)
        _subscribedMicrophone->MicCanBeUsedDataChangedEvent.Add(
            Engine::Delegate<void()>::From<&MenuSetPlatformClasses::ApplyMicrophoneRule>(this));
    if (_subscribedDevice)
        _subscribedDevice->LastUsedBindingGroupChanged.Add(
            Engine::Delegate<void(const std::string&)>::From<&MenuSetPlatformClasses::OnBindingGroupChanged>(this));
    if (_subscribedRateUs)
        _subscribedRateUs->HasRatedUsChangedEvent.Add(Engine::Delegate<void()>::From<&MenuSetPlatformClasses::ApplyRatedRule>(this));
}

void MenuSetPlatformClasses::OnDisable() { Unsubscribe(); }

// Works on the remembered sources, not the injected ones, and builds the same delegates that
// OnEnable added so that Remove can match them. A second call finds null pointers and does
// nothing.
void MenuSetPlatformClasses::Unsubscribe() {
    if (_subscribedMicrophone)
        _subscribedMicrophone->MicCanBeUsedDataChangedEvent.Remove(
            Engine::Delegate<void()>::From<&MenuSetPlatformClasses::ApplyMicrophoneRule>(this));
    if (_subscribedDevice)
        _subscribedDevice->LastUsedBindingGroupChanged.Remove(
            Engine::Delegate<void(const std::string&)>::From<&MenuSetPlatformClasses::OnBindingGroupChanged>(this));
    if (_subscribedRateUs)
        _subscribedRateUs->HasRatedUsChangedEvent.Remove(
            Engine::Delegate<void()>::From<&MenuSetPlatformClasses::ApplyRatedRule>(this));
    // Until these resets the component shares ownership of the sources, so they are still alive
    // when the handlers are removed.
    _subscribedMicrophone.reset();
    _subscribedRateUs.reset();
    _subscribedDevice.reset();
}

void MenuSetPlatformClasses::Start() { StartRoutine(StartUp()); }

Engine::Routine MenuSetPlatformClasses::StartUp() {
    if (Engine::UIElements::VisualElement* menu = MenuElement()) {
        // An unknown platform (0) lies in no group, though every group's mask takes it in.
        const bool known = static_cast<int32_t>(PlatformSpecificObject::CurrentPlatform()) != 0;
        // Comparing the function pointer singles out the Steam Deck row. For platform 0 on a Steam
        // Deck only "steam-deck" is added; without the Deck, nothing is. SteamScreenMode on a Deck
        // gets "desktop", "steam-deck", "pc" and "steam-store", in table order.
        for (const PlatformGroup& group : PlatformGroups)
            if ((known || group.holds == &PlatformSpecificObject::IsSteamDeck) && group.holds()) menu->AddToClassList(group.className);
        const std::string platform = PlatformName(PlatformSpecificObject::CurrentPlatform());
        if (!platform.empty()) menu->AddToClassList(platform);
    }
    while (_userInfo != nullptr && !_userInfo->IsLoaded()) co_yield nullptr;
    // Looked up again because the tree may have been rebuilt during the wait; a raw pointer must
    // not be carried across the yield.
    if (Engine::UIElements::VisualElement* menu = MenuElement()) {
        // Without a user service the wait above is skipped and the menu counts as "non-vr".
        const bool vr = _userInfo != nullptr && _userInfo->IsVR();
        menu->EnableInClassList("vr", vr);
        menu->EnableInClassList("non-vr", !vr);
    }
    ApplyMicrophoneRule();
    ApplyGamepadRule();
    ApplyRatedRule();
}

Engine::UIElements::VisualElement* MenuSetPlatformClasses::MenuElement() {
    // A remembered element counts only while it is attached to a panel; a detached one may still
    // be alive but is no longer what the document shows, so the search runs again.
    if (auto remembered = _menuElement.lock(); remembered != nullptr && remembered->panel() != nullptr) return remembered.get();
    Engine::UIElements::UIDocument* document = _uiDocument.Get();
    Engine::UIElements::VisualElement* root = document != nullptr ? document->rootVisualElement() : nullptr;
    Engine::UIElements::VisualElement* menu = root != nullptr ? root->Q(MenuElementName) : nullptr;
    _menuElement = menu != nullptr ? menu->weak_from_this() : std::weak_ptr<Engine::UIElements::VisualElement>();
    return menu;
}

void MenuSetPlatformClasses::ApplyMicrophoneRule() {
    Engine::UIElements::VisualElement* menu = MenuElement();
    // With no element or no source the classes stay as they are; neither of the pair is set.
    if (menu == nullptr || _microphoneSettingsSessionSaveData == nullptr) return;
    const bool granted = _microphoneSettingsSessionSaveData->MicrophoneCanBeUsed();
    menu->EnableInClassList("mic-permission-granted", granted);
    menu->EnableInClassList("mic-permission-not-granted", !granted);
}

void MenuSetPlatformClasses::ApplyGamepadRule() {
    Engine::UIElements::VisualElement* menu = MenuElement();
    // The device service is optional, so its absence is an ordinary case and not an error.
    if (menu == nullptr || _lastUsedInputDevice == nullptr) return;
    menu->EnableInClassList("gamepad", _lastUsedInputDevice->IsGamepad());
}

void MenuSetPlatformClasses::ApplyRatedRule() {
    Engine::UIElements::VisualElement* menu = MenuElement();
    if (menu == nullptr || _rateUsSaveData == nullptr) return;
    menu->EnableInClassList("has-rated-in-menu", _rateUsSaveData->HasRatedUs());
}

// The group's name is ignored; the rule asks the service itself, so start-up and later changes
// share one decision.
void MenuSetPlatformClasses::OnBindingGroupChanged(const std::string&) { ApplyGamepadRule(); }

} // namespace Verrin::Menu
