#pragma once
// The shared frame of the timed effects that move a hit entity's physics body and show glowing
// particles on it (lightning, madness). The derived handler begins the effect (Track keeps the body,
// shows the particles and stamps the entity's data component with the start, in scaled game time) and
// moves the tracked bodies every physics step (Move). When an entity's effect is older than the effect
// duration its marker is removed, which ends the effect, and then it takes the damage amount as Generic
// damage from the user, passed on to its parents. The end forgets the body, destroys the particles and
// removes the data component, also when the marker went while the handler was not listening.
// Physics-modification magic.
//
// TDerived names its data component (a struct with a float TimeWhenStarted) as DataComponent and its
// own class name as HandlerName (for the settings' errors). One random vector and one set of times
// serve all the bodies; bodies are keyed by entity, in the order they were tracked, and a body
// destroyed since still names its entry until its entity's effect ends. Nothing runs per step while no
// body is tracked. Main thread only.
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/magic/effects/BaseMagicEffectHandler.h"
#include "game/magic/effects/MagicEffectParticles.h"
#include "game/user/UserEntity.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/Range.h"
#include "packages/common/physics/PhysicsBody.h"

namespace WildWeave {

struct ParticleEffectSettings {
    ParticleEffectSettings() = delete;

    // The value when finite and 0 or more; otherwise ArgumentOutOfRangeException naming the handler.
    static float Checked(float value, std::string_view handlerName, const char* name);
    // Raises the effect's Generic damage on the entity, from the user, passed on to its parents.
    static void Damage(Verrin::Entities::Entity entity, Verrin::Entities::Entity user, float amount);
};

template <class TDerived, class TEffectComponent>
class ParticleEffectHandler : public BaseMagicEffectHandler<TEffectComponent>, public Engine::IInjectableComponent {
public:
    Verrin::Entities::Components::MagicImmunities MagicTypes() const override {
        return Verrin::Entities::Components::MagicImmunities::PhysicsModification;
    }

    // The scene's container, which makes the particles, and the user's entity (optional: without it
    // the damage comes from no entity).
    void InjectMembers(Engine::DI::Injector& in) override {
        _instantiator = in.Container().weak_from_this();
        in.Optional(_userEntity);
    }

    // Editor data.
    void SetEmissiveParticles(Verrin::Common::Prefab particles) { _emissiveParticles = particles; }
    void SetForceStrength(float strength) noexcept { _forceStrength = strength; }
    // These three refuse a negative or non-finite value (ArgumentOutOfRangeException).
    void SetTimeRange(Verrin::Common::Range range) {
        _timeRange = Verrin::Common::Range(Checked(range.min, "timeRange"), Checked(range.max, "timeRange"));
    }
    void SetEffectDuration(float seconds) { _effectDuration = Checked(seconds, "effectDuration"); }
    void SetDamageAmount(float amount) { _damageAmount = Checked(amount, "damageAmount"); }
    void SetUserEntity(Verrin::WildWeave::Entities::UserEntity user) noexcept { _userEntity = user; }

    // The vector every tracked body is moved along.
    Engine::Vector3 RandomVector() const noexcept { return _randomVector; }
    // The particles shown on the entity now; null when none.
    Engine::SceneObject* EffectOf(Verrin::Entities::Entity entity) const {
        for (const Tracked& t : _physicsBodies)
            if (t.Entity == entity) return t.Particles.Get();
        return nullptr;
    }

protected:
    struct Tracked {
        Verrin::Entities::Entity Entity;
        Verrin::Common::PhysicsBody Body;
        Engine::Handle<Engine::SceneObject> Particles;
    };

    explicit ParticleEffectHandler(Engine::Vector3 randomVector) noexcept : _randomVector(randomVector) {}
    ParticleEffectHandler(const ParticleEffectHandler&) = default;

    // Moves the tracked bodies for this physics step; runs only while some body is tracked.
    virtual void Move(float now) = 0;

    // Whether the entity's body is tracked.
    bool IsTracked(Verrin::Entities::Entity entity) const {
        return std::any_of(_physicsBodies.begin(), _physicsBodies.end(),
                           [&](const Tracked& t) { return t.Entity == entity; });
    }

    // Shows the particles at the world position on the body, keeps the body unless the entity's is
    // kept already, and stamps the entity's start.
    void Track(Verrin::Entities::Entity entity, Verrin::Common::PhysicsBody body, Engine::Vector3 particlesAt) {
        Tracked tracked{entity, body, {}};
        tracked.Particles = MagicEffectParticles::Spawn(_instantiator, _emissiveParticles, particlesAt,
                                                        body.transform(), *body.gameObject(), this);
        if (!IsTracked(entity)) _physicsBodies.push_back(tracked);
        entity.AddOrReplace(typename TDerived::DataComponent{Engine::Time::time()});
    }

    void OnEndEffect(Verrin::Entities::Entity entity) override { Release(entity); }

    void FixedUpdate() override {
        if (_physicsBodies.empty()) return;
        const float now = Engine::Time::time();
        Move(now);

        _entitiesToRemove.clear();
        for (const Tracked& t : _physicsBodies) {
            typename TDerived::DataComponent data;
            if (t.Entity.TryGet(data) && now > data.TimeWhenStarted + _effectDuration)
                _entitiesToRemove.push_back(t.Entity);
        }
        const Verrin::Entities::Entity user = _userEntity;
        for (Verrin::Entities::Entity entity : _entitiesToRemove) {
            // The marker first, so that a later hit can begin the effect again: its removal ends the
            // effect, so the particles are gone before the damage, and Release covers a marker that
            // went while this handler was not listening.
            entity.Remove<TEffectComponent>();
            Release(entity);
            ParticleEffectSettings::Damage(entity, user, _damageAmount);
        }
        _entitiesToRemove.clear();
    }

    std::vector<Verrin::Entities::Entity> _entitiesToRemove;
    std::weak_ptr<Engine::DI::DiContainer> _instantiator;
    Verrin::WildWeave::Entities::UserEntity _userEntity;
    Verrin::Common::Prefab _emissiveParticles;
    float _forceStrength = 1.0f;
    Verrin::Common::Range _timeRange{0.25f, 0.75f};
    float _effectDuration = 7.0f;
    float _damageAmount = 250.0f;
    Engine::Vector3 _randomVector;
    float _timerChange = 0.0f;
    std::vector<Tracked> _physicsBodies;

private:
    friend void RegisterMagicEffectsFieldTables(); // the stored fields' table
    static float Checked(float value, const char* name) {
        return ParticleEffectSettings::Checked(value, TDerived::HandlerName, name);
    }

    // Forgets the entity's body and particles and removes its data; nothing when it is not tracked.
    void Release(Verrin::Entities::Entity entity) {
        const auto found = std::find_if(_physicsBodies.begin(), _physicsBodies.end(),
                                        [&](const Tracked& t) { return t.Entity == entity; });
        if (found != _physicsBodies.end()) {
            Engine::Object::Destroy(found->Particles.Get());
            _physicsBodies.erase(found);
        }
        entity.Remove<typename TDerived::DataComponent>();
    }
};

} // namespace WildWeave
