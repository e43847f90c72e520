#pragma once
// Keeps the shield's particle sphere on the player's head and starts a ripple whenever its own entity
// (the player's) or one of its direct children takes damage (EntityDamagedEvent, After band, order 0,
// while enabled). The ripple is set at the head's forward direction: the damage event carries no place
// of its own, and the sphere's ripples are points on the unit sphere around the head, so a hit shows
// in front of the eyes. A damage that propagates up from a child is heard at the child and again at the
// player, which restarts the same ripple twice at once. Main thread only.
//
// The sphere follows the head each frame once the rig has loaded; it runs before the effect's own
// frame, so the sphere is drawn where the head is this frame.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/shield/ShieldParticlesEffect.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Damage {

class ShieldManager : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int ExecutionOrder = -10;

    // The user's rig.
    void InjectMembers(Engine::DI::Injector& injector) override;

    // Editor data.
    void SetParticlesEffect(ShieldParticlesEffect* effect) { _particlesEffect = effect; }
    ShieldParticlesEffect* ParticlesEffect() const { return _particlesEffect.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnDamaged(::WildWeave::EntityDamagedEvent& damaged);

    Engine::Handle<ShieldParticlesEffect> _particlesEffect;
    ::Verrin::Entities::Entity _entity;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    bool _listening = false;
};

} // namespace Verrin::WildWeave::Damage
