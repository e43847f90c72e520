#pragma once
// The after-shock of a lightning strike: a hit entity with a physics body gets a torque kick at once,
// glowing particles at its body, and twitches every physics step (torque along one random vector for
// every struck body, redrawn after a random time from the time range, times the force strength and
// sin(3 × game time)). When its effect is older than the effect duration (scaled game time, standing
// still while paused) its marker is removed, which ends the effect, and it takes the damage amount as
// Generic damage from the user, passed on to its parents. A later bolt can strike it again. An entity
// without a physics body gets nothing. Physics-modification magic.
//
// The end forgets the body, destroys the particles and removes the entity's LightningDataComponent.
// Nothing runs per step while no body is struck. Main thread only.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/magic/effects/BaseMagicEffectHandler.h"
#include "game/magic/effects/MagicEffectComponents.h"
#include "game/user/UserEntity.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/Range.h"
#include "packages/common/physics/PhysicsBody.h"

namespace WildWeave {

class LightningEffectHandler final : public BaseMagicEffectHandler<LightningEffectComponent>,
                                     public Engine::IInjectableComponent {
public:
    // When the effect began on the entity, in scaled game time.
    struct LightningDataComponent {
        float TimeWhenStarted = 0.0f;
    };

    Verrin::Entities::Components::MagicImmunities MagicTypes() const override {
        return Verrin::Entities::Components::MagicImmunities::PhysicsModification;
    }

    // The scene's container, which makes the particles, and the user's entity (optional: without it
    // the damage comes from no entity).
    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetEmissiveParticles(Verrin::Common::Prefab particles) { _emissiveParticles = particles; }
    void SetForceStrength(float strength) noexcept { _forceStrength = strength; }
    // These three refuse a negative or non-finite value (ArgumentOutOfRangeException).
    void SetTimeRange(Verrin::Common::Range range);
    void SetEffectDuration(float seconds);
    void SetDamageAmount(float amount);
    void SetUserEntity(Verrin::WildWeave::Entities::UserEntity user) noexcept { _userEntity = user; }

    // The vector every struck body twitches along.
    Engine::Vector3 RandomVector() const noexcept { return randomVector; }
    // Whether the entity's body twitches now.
    bool IsTwitching(Verrin::Entities::Entity entity) const;
    // The particles shown on the entity now; null when none.
    Engine::SceneObject* EffectOf(Verrin::Entities::Entity entity) const;

protected:
    void OnBeginEffect(Verrin::Entities::Entity entity) override;
    void OnEndEffect(Verrin::Entities::Entity entity) override;
    void FixedUpdate() override;

private:
    struct Struck {
        Verrin::Entities::Entity Entity;
        Verrin::Common::PhysicsBody Body;
        Engine::Handle<Engine::SceneObject> Particles;
    };
    // Forgets the entity's body and particles and removes its data; nothing when it is not struck.
    void Release(Verrin::Entities::Entity entity);

    std::vector<Verrin::Entities::Entity> _entitiesToRemove;
    std::weak_ptr<Engine::DI::DiContainer> _instantiator;
    Verrin::WildWeave::Entities::UserEntity _userEntity;
    Verrin::Common::Prefab _emissiveParticles;
    float _forceStrength = 1.0f;
    Verrin::Common::Range _timeRange{0.25f, 0.75f};
    float _effectDuration = 7.0f;
    float _damageAmount = 250.0f;
    Engine::Vector3 randomVector{1.0f, 1.0f, 1.0f};
    float _timerChange = 0.0f;
    // Keyed by entity, in the order they were struck: a body destroyed since still names its entry.
    std::vector<Struck> _physicsBodies;
};

} // namespace WildWeave
