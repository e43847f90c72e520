#pragma once
// Keeps the platform, device and state classes on the menu's element "Main-Menu". At start the
// platform groups the current platform lies in ("desktop", "steam-deck", "mobile", "console", "pc",
// "meta-store", "steam-store", "playstation-store", "ios-store"; an unknown platform, 0, lies in none
// but the Steam Deck's, which its own test decides) and the platform's own name ("Quest2"), set once; then, once the user rig reports it is loaded, "vr" or "non-vr", and the
// microphone, gamepad and rated classes, which follow their sources from then on while enabled:
// "mic-permission-granted" or "mic-permission-not-granted" by whether the microphone may be used this
// run, "gamepad" while the last used device is one (only where that service exists), and
// "has-rated-in-menu" while the rate-us record says so. Main thread only.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/uitk/UIDocument.h"
#include "engine/uitk/VisualElement.h"
#include "game/desktop/types/LastUsedInputDevice.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/save/RateUsSaveData.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::Menu {

void RegisterMenuClassesFieldTables();

class MenuSetPlatformClasses : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr const char* MenuElementName = "Main-Menu";

    void InjectMembers(Engine::DI::Injector& in) override {
        in(_userInfo);
        in(_microphoneSettingsSessionSaveData);
        in(_rateUsSaveData);
        in.Optional(_lastUsedInputDevice);
    }

    // Collaborators, for code that builds the menu without a container.
    struct Services {
        std::shared_ptr<Scene::User::IUserInfo> userInfo;
        std::shared_ptr<WildWeave::Save::MicrophoneSettingsSessionSaveData> microphoneSettingsSessionSaveData;
        std::shared_ptr<WildWeave::Save::RateUsSaveData> rateUsSaveData;
        std::shared_ptr<WildWeave::LastUsedInputDevice> lastUsedInputDevice;
    };
    void SetServices(Services services);
    // Editor data.
    void SetUIDocument(Engine::Handle<Engine::UIElements::UIDocument> document) { _uiDocument = document; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    friend void RegisterMenuClassesFieldTables();

    Engine::Routine StartUp();
    // Null while the document shows no tree or the tree has no such element.
    Engine::UIElements::VisualElement* MenuElement();
    void ApplyMicrophoneRule();
    void ApplyGamepadRule();
    void ApplyRatedRule();
    void OnBindingGroupChanged(const std::string& bindingGroup);
    void Unsubscribe();

    Engine::Handle<Engine::UIElements::UIDocument> _uiDocument;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<WildWeave::Save::MicrophoneSettingsSessionSaveData> _microphoneSettingsSessionSaveData;
    std::shared_ptr<WildWeave::Save::RateUsSaveData> _rateUsSaveData;
    std::shared_ptr<WildWeave::LastUsedInputDevice> _lastUsedInputDevice;
    // Kept weak: a rebuilt tree is looked up afresh.
    std::weak_ptr<Engine::UIElements::VisualElement> _menuElement;
    // What OnEnable subscribed to, so that a later injection cannot strand the subscriptions.
    std::shared_ptr<WildWeave::Save::MicrophoneSettingsSessionSaveData> _subscribedMicrophone;
    std::shared_ptr<WildWeave::Save::RateUsSaveData> _subscribedRateUs;
    std::shared_ptr<WildWeave::LastUsedInputDevice> _subscribedDevice;
};

} // namespace Verrin::Menu
