#pragma once
// A developer's view of where the eyes look: while the debug flag is on, both markers sit where the
// head's gaze ray meets the world (up to 100, against the entity layers without the user plus layers 0,
// 13 and 18; 5 along the ray when nothing is met), scaled to a hundredth of that distance, and the ray
// is drawn green in the debug view. The markers are shown or hidden whenever the flag changes.
//
// The flag is process-wide and starts off; the developer-console command "toggle_eye_debug" flips it.
// The command exists only in a development run (Engine::DevelopmentCommands: the "-development" switch)
// and only on the local console; RegisterLoadTimeHooks registers it at start-up.
//
// Enabling starts eye tracking; when that fails (or there is no eye tracking) it logs "Couldn't start
// eye tracking!" and disables itself. Disabling stops eye tracking. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/input/eye-tracking/IEyeTrackingInput.h"
#include "packages/scene/user/IUserInfo.h"

namespace Snippets {

class TestEyeTracking : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr const char* ToggleCommand = "toggle_eye_debug";
    static constexpr float MaxDistance = 100.0f;
    static constexpr float MissDistance = 5.0f;
    static constexpr float MarkerScalePerDistance = 0.01f;

    TestEyeTracking();

    void InjectMembers(Engine::DI::Injector& in) override;
    static void CopyFields(const TestEyeTracking& from, TestEyeTracking& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // Editor data.
    void SetTargets(Engine::Transform* left, Engine::Transform* right) {
        _leftTarget = left;
        _rightTarget = right;
    }

    static bool DebugEyeTracking() noexcept;
    static void ToggleDebugEyeTracking() noexcept;
    // The layers the gaze ray is cast against.
    static int32_t GazeLayerMask() noexcept;

    // Registers the console command in a development run; true when it exists afterwards.
    static bool RegisterConsoleCommands();
    // The game's bootstrap calls this before booting: RegisterConsoleCommands at subsystem registration.
    static void RegisterLoadTimeHooks();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Handle<Engine::Transform> _leftTarget;
    Engine::Handle<Engine::Transform> _rightTarget;
    std::shared_ptr<Verrin::Input::IEyeTrackingInput> _eyeTrackingInput;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    bool _currentDebugEyeTracking = false;
};

} // namespace Snippets
