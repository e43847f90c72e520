#pragma once
// Pauses the game while the operating system has paused the application, keyed by itself. Enabled on
// a platform outside its mask it stays out of it for good. Destroyed while it holds the pause, it lets
// go of it. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/pausing/PauseManager.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::WildWeave {

class ApplicationOnPausePausingHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in(_pauseManager); }
    // Editor data.
    void SetPlatformMask(PlatformMask platformMask) noexcept { _platformMask = platformMask; }

protected:
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    PlatformMask _platformMask;
    std::shared_ptr<PauseManager> _pauseManager;
    bool _isActive = true;
};

} // namespace Verrin::WildWeave
