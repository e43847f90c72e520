#pragma once
// A kick when the player takes damage: both hands at damage × `_handsHapticsMultiplier`, and the head
// at `_headHapticsFrequency` at most once per `_headHapticCooldown` unscaled seconds. Listens to
// EntityDamagedEvent on the user entity while enabled.
#include <limits>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/input/haptics/HapticActionSO.h"

namespace WildWeave {

class UserDamagedHaptics : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    UserDamagedHaptics() = default;
    UserDamagedHaptics(const UserDamagedHaptics& other);
    ~UserDamagedHaptics() override;

    void InjectMembers(Engine::DI::Injector& in) override;

    void OnDamaged(EntityDamagedEvent& damagedEvent);

    Engine::Handle<Verrin::Input::HapticActionSO> _hapticActionExplosionHands;
    Engine::Handle<Verrin::Input::HapticActionSO> _hapticActionExplosionHead;
    float _handsHapticsMultiplier = 0.1f;
    float _headHapticsFrequency = 0.05f;
    float _headHapticCooldown = 0.0f;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Never yet: the first damage reaches the head even within the cooldown's span of the start.
    float _timeOfLastHeadHaptic = -std::numeric_limits<float>::infinity();
    // The entity listened to, so a later change of the user entity unsubscribes the right one.
    Verrin::Entities::Entity _subscribedUser;
};

} // namespace WildWeave
