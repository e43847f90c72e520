#pragma once
// Gives every owner of a time-scale wish its own TimeScale and applies the smallest overriding wish to
// the engine's clock. An installer scene component.
//
// Installing binds TimeScale as transient: each injection gets a new instance, which the installer
// watches from then on (instances made while the container only validates are not watched). On every
// change of a watched instance, while the component is enabled, the engine's time scale becomes the
// smallest Scale among the instances that override (1 when none does), and the fixed step becomes that
// scale times the fixed step the engine had before the first change; at scale 0 the fixed step is left
// as it is. An instance whose owners have all let it go no longer counts.
//
// Disabling puts the engine's time scale back to 1 and the fixed step to its recorded start value;
// while disabled, changes are ignored. Destroying stops watching. Main thread only.
#include <memory>
#include <vector>

#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/TimeScale.h"

namespace Verrin::WildWeave {

class TimeScaleInstaller : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    void InstallBindings() override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Watch(const std::shared_ptr<TimeScale>& timeScale);
    void OnScaleChangedEvent(TimeScale& sender);

    std::vector<std::weak_ptr<TimeScale>> _timeScales;
    float _startFixedDeltaTime = 0.0f;
    bool _startFixedDeltaTimeAssigned = false;
};

} // namespace Verrin::WildWeave
