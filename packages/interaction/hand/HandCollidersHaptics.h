#pragma once
// Turns a hand's contacts into controller vibration: an entering contact by its energy, the stay
// contacts of a physics step by their mean relative speed. Contacts with ignored materials count for
// nothing.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/math/Range.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/haptics/IHapticsExecutor.h"

namespace Engine {
class Collision;
}
namespace Verrin::Common {
class CombinedCollisions;
}

namespace Verrin::Interaction::Hand {

class HandColliders;

class HandCollidersHaptics final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float StayHapticDuration = 0.02f;

    // Container: the IHapticsExecutor, the hand's HandColliders and InputSource (all required) and the
    // set of ignored materials (when bound). Injected before the component is enabled.
    void InjectMembers(Engine::DI::Injector& in) override;

    Common::Range _collisionEnterRange;
    Engine::AnimationCurve _collisionEnterCurve;
    Common::Range _collisionStayRange;
    Engine::AnimationCurve _collisionStayCurve;
    Common::Range _enterHapticAmplitudeRange;
    Common::Range _stayHapticAmplitudeRange;
    float _hapticDuration = 0.0f;
    float _minRequired = 0.05f;
    // Bound in the container as a std::unordered_set<const Engine::PhysicMaterial*> of the materials alive
    // then; kept as handles, so a material destroyed since matches nothing.
    std::vector<Engine::Handle<const Engine::PhysicMaterial>> _ignorePhysicMaterials;

    void OnHandCollisionEnter(HandColliders& handColliders, const Engine::Collision& collision);
    void OnHandCollisionStay(HandColliders& handColliders, const Common::CombinedCollisions& collisions);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Ignored(const Engine::Collision& collision) const;

    std::shared_ptr<Input::IHapticsExecutor> _hapticsExecutor;
    Engine::Handle<HandColliders> _handColliders;
    Input::InputSource _inputSource = Input::InputSource::None;
};

} // namespace Verrin::Interaction::Hand
