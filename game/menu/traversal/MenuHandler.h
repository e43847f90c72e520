#pragma once
// Opens and closes the menu. Open: the gameplay map "DesktopUser" off, a fade through black (half the
// fade time each way, real time, so it runs while paused) and the open sound, then MenuOpenComponent on
// the context entity, the "UI" map's binding mask cleared, the pause, the cursor rule, indirect
// interactions off, the active rig on and the flow's OnMenuOpened. Close runs the reverse, masking the
// "UI" map to "Touch" first. The "UI" map is the input system's project-wide one, as it is when the
// handler is enabled: masked to "Touch" and on while the handler is enabled, off when it is disabled
// (none when the project-wide actions are unset or lack it); the first close of a process that started in the menu
// plays the "Play" sound with the longer fade. Starting a sequence stops the running one, which then
// runs none of its remaining steps. Open requests count only while the component is absent, close
// requests only while it is present; an accepted request is consumed. The first scene of the process
// starts open at once (no fade, no sound), every later one closed. Runs before default components.
// Main thread only.
#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/input/InputAction.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/desktop/types/LastUsedInputDevice.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/traversal/MenuFlowManager.h"
#include "packages/audio/AudioAsset.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/screen/ICursor.h"
#include "packages/interaction-indirect/IIndirectInteractionHandler.h"
#include "packages/scene/fade/IScreenFade.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::Menu {

void RegisterMenuTraversalFieldTables();

class MenuHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int ExecutionOrder = -1;
    static constexpr int CursorLockPriority = 1300;
    static constexpr const char* DesktopUserMap = "DesktopUser";
    static constexpr const char* UIMap = "UI";
    static constexpr const char* TouchBindingGroup = "Touch";

    void InjectMembers(Engine::DI::Injector& in) override {
        in(_entity);
        in(_indirectInteractionHandler);
        in(_pauseManager);
        in(_userInfo);
        in.Optional(_cursor);
        in.Optional(_lastUsedInputDevice);
        in.Optional(_screenFade);
        in.Optional(_audioSpawner);
    }

    struct References {
        Engine::Handle<MenuFlowManager> _menuFlowManager;
        Engine::Handle<Engine::SceneObject> _vrRig;
        Engine::Handle<Engine::SceneObject> _desktopRig;
        // Its map "DesktopUser" is off while the menu is open.
        std::shared_ptr<Engine::InputActionAsset> _inputActionAsset;
        Engine::Handle<Audio::AudioAsset> _closeMenu;
        Engine::Handle<Audio::AudioAsset> _openMenu;
        Engine::Handle<Audio::AudioAsset> _playPressed;
    };
    // Editor data.
    void SetReferences(References references) { _references = std::move(references); }

    // Collaborators, for code that builds the menu without a container.
    struct Services {
        Entities::Entity entity;
        std::shared_ptr<Interaction::Indirect::IIndirectInteractionHandler> indirectInteractionHandler;
        std::shared_ptr<WildWeave::PauseManager> pauseManager;
        std::shared_ptr<Scene::User::IUserInfo> userInfo;
        std::shared_ptr<Input::ICursor> cursor;
        std::shared_ptr<WildWeave::LastUsedInputDevice> lastUsedInputDevice;
        std::shared_ptr<Scene::IScreenFade> screenFade;
        std::shared_ptr<Audio::AudioSpawner> audioSpawner;
    };
    void SetServices(Services services);

    float _menuOpenedFadeTime = 0.3f;
    float _menuClosedFadeTime = 0.3f;
    float _firstTimeMenuClosedFadeTime = 0.6f;

    // `forceOpened` skips the fade and the open sound.
    void OpenMenu(bool forceOpened);
    void CloseMenu();
    Engine::SceneObject* ActiveRig() const;
    // Whether an opening or closing sequence is under way (it waits out its fades).
    bool IsInTransition() const noexcept { return _transitionRoutine && _transitionRoutine->IsRunning(); }

    // Process-wide: no value until the first menu handler starts, then whether the scene is the first.
    static std::optional<bool> StartedSceneInMenu();
    // Set by the first accepted close request of the process.
    static bool HasExitedMenuOnce();
    // A new process, for tests and the runner's reboot.
    static void ResetProcessState();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    friend void RegisterMenuTraversalFieldTables();

private:
    void OnOpenMenu(OpenMenuEvent& entityEvent);
    void OnCloseMenu(CloseMenuEvent& entityEvent);
    void OnBindingGroupChanged(const std::string& bindingGroup);
    bool IsMenuOpen() const;
    // The "UI" map of the project-wide actions the handler took when enabled, or null.
    Engine::InputActionMap* UIActionMap() const;
    void ApplyCursorRule();
    void StartTransition(Engine::Routine routine);
    void PlaySound(const Engine::Handle<Audio::AudioAsset>& asset);
    void SetActiveRig(bool active);
    Engine::Routine OpenSequence(bool forceOpened);
    Engine::Routine CloseSequence();
    Engine::Routine EnableIndirectNextFrame();

    References _references;
    Entities::Entity _entity;
    std::shared_ptr<Interaction::Indirect::IIndirectInteractionHandler> _indirectInteractionHandler;
    std::shared_ptr<WildWeave::PauseManager> _pauseManager;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Input::ICursor> _cursor;
    std::shared_ptr<WildWeave::LastUsedInputDevice> _lastUsedInputDevice;
    std::shared_ptr<Scene::IScreenFade> _screenFade;
    std::shared_ptr<Audio::AudioSpawner> _audioSpawner;
    std::optional<Engine::Routine> _transitionRoutine;
    // The project-wide actions while enabled, which keep the "UI" map.
    std::shared_ptr<Engine::InputActionAsset> _uiActions;
};

} // namespace Verrin::Menu
