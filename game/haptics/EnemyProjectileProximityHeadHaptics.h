#pragma once
// A buzz in the head that grows as the nearest enemy projectile comes close: from the far end of
// `_distanceRange` (max) to its near end (min) the amplitude runs along `_hapticFrequencyRange`.
//
// The amplitude is held on a runtime haptic action that queues it once per executor pass, so its
// strength does not depend on the frame rate; each frame only sets what is held, and the buzz stops
// when no projectile is in range or the component is disabled.
#include <memory>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/math/Range.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/input/haptics/RuntimeHapticAction.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class EnemyProjectileProximityHeadHaptics : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    EnemyProjectileProximityHeadHaptics() = default;
    EnemyProjectileProximityHeadHaptics(const EnemyProjectileProximityHeadHaptics& other);

    void InjectMembers(Engine::DI::Injector& in) override;

    // The amplitude for a projectile at `distance` from the head; false when it is out of range.
    bool TryGetAmplitude(float distance, float& amplitude) const;

    Verrin::Common::Range _hapticFrequencyRange{0.0f, 1.0f};
    Verrin::Common::Range _distanceRange{0.0f, 1.0f};
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Input::IHapticsExecutor> _hapticsExecutor;

protected:
    void Update() override;
    void OnDisable() override;

private:
    Verrin::Input::RuntimeHapticAction* HeadBuzz();

    std::unique_ptr<Verrin::Input::RuntimeHapticAction> _headBuzz;
};

} // namespace WildWeave
