#pragma once
// Inflates a hit entity: one with a physics body loses its gravity (a zero-gravity request under this
// handler's key), glowing particles emit from its body's mesh, and each physics step it is pushed up
// (EntityPushedEvent from itself, up × the upwards force, mode Force). The inflate sound plays at its
// centre of mass, also for an entity without a body, which does not float. An entity without a centre
// of mass gets nothing. The end withdraws the zero-gravity request, destroys the particles and stops
// the push. Physics-modification magic.
//
// The push is a continuous force given once per physics step, so the lift does not depend on the
// frame rate. Main thread only.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/magic/effects/BaseMagicEffectHandler.h"
#include "game/magic/effects/MagicEffectComponents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"

namespace WildWeave {

class InflatedEffectHandler final : public BaseMagicEffectHandler<InflatedEffectComponent>,
                                    public Engine::IInjectableComponent {
public:
    Verrin::Entities::Components::MagicImmunities MagicTypes() const override {
        return Verrin::Entities::Components::MagicImmunities::PhysicsModification;
    }

    // The scene's container, which makes the particles.
    void InjectMembers(Engine::DI::Injector& in) override { _instantiator = in.Container().weak_from_this(); }

    // Editor data.
    void SetUpwardsForce(float force) noexcept { _upwardsForce = force; }
    void SetEffectAudio(Verrin::Audio::AudioAsset* audio) { _effectAudio = audio; }
    void SetEmissiveParticles(Verrin::Common::Prefab particles) { _emissiveParticles = particles; }

    // Whether the entity floats now (its effect began with a physics body).
    bool IsFloating(Verrin::Entities::Entity entity) const;
    // The particles shown on the entity now; null when none.
    Engine::SceneObject* EffectOf(Verrin::Entities::Entity entity) const;

protected:
    void OnBeginEffect(Verrin::Entities::Entity entity) override;
    void OnEndEffect(Verrin::Entities::Entity entity) override;
    void FixedUpdate() override;

private:
    friend void RegisterMagicEffectsFieldTables(); // the stored fields' table
    float _upwardsForce = 1.0f;
    Engine::Handle<Verrin::Audio::AudioAsset> _effectAudio;
    // In the order they began, so pushes go out in a fixed order.
    std::vector<Verrin::Entities::Entity> _entities;
    std::unordered_map<Verrin::Entities::Entity, Engine::Handle<Engine::SceneObject>> _effects;
    std::weak_ptr<Engine::DI::DiContainer> _instantiator;
    Verrin::Common::Prefab _emissiveParticles;
    // Copy of _entities for one step: a push may end an effect.
    std::vector<Verrin::Entities::Entity> _pushing;
};

} // namespace WildWeave
