#pragma once
// Madness: a hit entity with a physics body is thrown about. Each begin draws a new random vector for
// the handler, so every maddened body changes to it; each physics step every maddened body gets force
// and torque along it, times the force strength and the force curve at the handler's madness time.
// That time runs while some body is maddened and starts again from 0 when a body is maddened while
// none was, so each bout of madness follows the curve from its start. Glowing particles emit from the
// body's mesh, and the madness sound plays at the entity's centre of mass. When its effect is older
// than the effect duration (scaled game time) its marker is removed, which ends the effect and
// destroys its particles, and then it takes the damage amount as Generic damage from the user, passed
// on to its parents. An entity without a physics body only hears the sound. Physics-modification magic.
//
// Nothing runs per step while no body is maddened. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/magic/effects/BaseMagicEffectHandler.h"
#include "game/magic/effects/MagicEffectComponents.h"
#include "game/user/UserEntity.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/Range.h"
#include "packages/common/physics/PhysicsBody.h"

namespace WildWeave {

class MadnessEffectHandler final : public BaseMagicEffectHandler<MadnessEffectComponent>,
                                   public Engine::IInjectableComponent {
public:
    // When the effect began on the entity, in scaled game time.
    struct MadnessDataComponent {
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
    void SetEffectAudio(Verrin::Audio::AudioAsset* audio) { _effectAudio = audio; }
    void SetForceStrength(float strength) noexcept { _forceStrength = strength; }
    void SetForceCurve(Engine::AnimationCurve curve) { _forceCurve = std::move(curve); }
    // These three refuse a negative or non-finite value (ArgumentOutOfRangeException).
    void SetTimeRange(Verrin::Common::Range range);
    void SetEffectDuration(float seconds);
    void SetDamageAmount(float amount);
    void SetUserEntity(Verrin::WildWeave::Entities::UserEntity user) noexcept { _userEntity = user; }

    // The vector every maddened body is thrown along.
    Engine::Vector3 RandomVector() const noexcept { return randomVector; }
    // Seconds of madness of the current bout, as the force curve reads them.
    float MadnessTime() const noexcept { return _timer; }
    // Whether the entity's body is thrown about now.
    bool IsMad(Verrin::Entities::Entity entity) const;
    // The particles shown on the entity now; null when none.
    Engine::SceneObject* EffectOf(Verrin::Entities::Entity entity) const;

protected:
    void OnBeginEffect(Verrin::Entities::Entity entity) override;
    void OnEndEffect(Verrin::Entities::Entity entity) override;
    void FixedUpdate() override;

private:
    struct Maddened {
        Verrin::Entities::Entity Entity;
        Verrin::Common::PhysicsBody Body;
        Engine::Handle<Engine::SceneObject> Particles;
    };
    // Forgets the entity's body and particles and removes its data; nothing when it is not maddened.
    void Release(Verrin::Entities::Entity entity);

    std::vector<Verrin::Entities::Entity> _entitiesToRemove;
    std::weak_ptr<Engine::DI::DiContainer> _instantiator;
    Verrin::WildWeave::Entities::UserEntity _userEntity;
    Verrin::Common::Prefab _emissiveParticles;
    Engine::Handle<Verrin::Audio::AudioAsset> _effectAudio;
    float _forceStrength = 1.0f;
    Engine::AnimationCurve _forceCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    Verrin::Common::Range _timeRange{0.25f, 0.75f};
    float _effectDuration = 7.0f;
    float _damageAmount = 250.0f;
    Engine::Vector3 randomVector{0.0f, 0.0f, 0.0f};
    float _timer = 0.0f;
    float _timerChange = 0.0f;
    // Keyed by entity, in the order they were maddened: a body destroyed since still names its entry.
    std::vector<Maddened> _physicsBodies;
};

} // namespace WildWeave
