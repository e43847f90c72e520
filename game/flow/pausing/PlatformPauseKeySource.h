#pragma once
// The base of a component that holds the pause, keyed by itself, while something the platform reports
// says so. Enabled on a platform outside its mask it stays out of it for good. Destroyed while it holds
// the pause, it lets go of it. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/pausing/PauseManager.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::WildWeave {

class PlatformPauseKeySource : public Engine::SceneComponent, public Engine::IInjectableComponent {
    friend void RegisterFlowPausingFieldTables();
public:
    void InjectMembers(Engine::DI::Injector& in) override { in(_pauseManager); }
    // Editor data.
    void SetPlatformMask(PlatformMask platformMask) noexcept { _platformMask = platformMask; }

protected:
    void OnEnable() override;
    void OnDestroy() override;
    // Asks for the pause (true) or withdraws the ask (false); nothing off the mask's platforms.
    void HoldPause(bool hold);

private:
    PlatformMask _platformMask;
    std::shared_ptr<PauseManager> _pauseManager;
    bool _isActive = true;
};

} // namespace Verrin::WildWeave
