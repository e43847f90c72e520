#include "game/magic/effects/MadnessEffectHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Time.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/magic/effects/MagicEffectParticles.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/core/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;

namespace {

float CheckedSetting(float value, const char* name) {
    if (!std::isfinite(value) || value < 0.0f)
        throw Engine::ArgumentOutOfRangeException(name, std::string("The MadnessEffectHandler's ") + name +
                                                            " must be finite and 0 or more (got " +
                                                            std::to_string(value) + ").");
    return value;
}

} // namespace

void MadnessEffectHandler::SetTimeRange(Verrin::Common::Range range) {
    _timeRange = Verrin::Common::Range(CheckedSetting(range.min, "timeRange"), CheckedSetting(range.max, "timeRange"));
}
void MadnessEffectHandler::SetEffectDuration(float seconds) { _effectDuration = CheckedSetting(seconds, "effectDuration"); }
void MadnessEffectHandler::SetDamageAmount(float amount) { _damageAmount = CheckedSetting(amount, "damageAmount"); }

void MadnessEffectHandler::InjectMembers(Engine::DI::Injector& in) {
    _instantiator = in.Container().weak_from_this();
    in.Optional(_userEntity);
}

bool MadnessEffectHandler::IsMad(Entity entity) const {
    return std::any_of(_physicsBodies.begin(), _physicsBodies.end(), [&](const Maddened& m) { return m.Entity == entity; });
}

Engine::SceneObject* MadnessEffectHandler::EffectOf(Entity entity) const {
    for (const Maddened& m : _physicsBodies)
        if (m.Entity == entity) return m.Particles.Get();
    return nullptr;
}

void MadnessEffectHandler::OnBeginEffect(Entity entity) {
    if (entity.Has<MadnessDataComponent>()) return;
    randomVector = Engine::Vector3(Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f),
                                   Engine::Random::Range(-1.0f, 1.0f));

    Verrin::Common::PhysicsBody body;
    if (Verrin::Entities::Components::TryGetPhysicsBody(entity, body)) {
        // A new bout follows the force curve from its start.
        if (_physicsBodies.empty()) _timer = 0.0f;
        Maddened maddened{entity, body, {}};
        maddened.Particles = MagicEffectParticles::Spawn(_instantiator, _emissiveParticles, Engine::Vector3::zero(),
                                                         body.transform(), *body.gameObject(), this);
        if (!IsMad(entity)) _physicsBodies.push_back(maddened);
        entity.AddOrReplace(MadnessDataComponent{Engine::Time::time()});
    }

    Engine::Vector3 centerOfMass;
    if (Verrin::Audio::AudioAsset* audio = _effectAudio.Get(); audio != nullptr && entity.TryGetCenterOfMass(centerOfMass))
        AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(centerOfMass).SpawnedBy(entity);
}

void MadnessEffectHandler::OnEndEffect(Entity entity) { Release(entity); }

void MadnessEffectHandler::Release(Entity entity) {
    const auto found = std::find_if(_physicsBodies.begin(), _physicsBodies.end(),
                                    [&](const Maddened& m) { return m.Entity == entity; });
    if (found != _physicsBodies.end()) {
        Engine::Object::Destroy(found->Particles.Get());
        _physicsBodies.erase(found);
    }
    entity.Remove<MadnessDataComponent>();
}

void MadnessEffectHandler::FixedUpdate() {
    if (_physicsBodies.empty()) return;
    const float now = Engine::Time::time();
    if (now > _timerChange) _timerChange = now + Verrin::Common::GetRandom(_timeRange);
    _timer += Engine::Time::deltaTime();

    const Engine::Vector3 push = randomVector * (_forceStrength * _forceCurve.Evaluate(_timer));
    for (const Maddened& m : _physicsBodies) {
        if (m.Body.IsNull()) continue;
        m.Body.AddForce(push, Engine::ForceMode::Force);
        m.Body.AddTorque(push, Engine::ForceMode::Force);
    }

    _entitiesToRemove.clear();
    for (const Maddened& m : _physicsBodies) {
        MadnessDataComponent data;
        if (m.Entity.TryGet(data) && now > data.TimeWhenStarted + _effectDuration) _entitiesToRemove.push_back(m.Entity);
    }
    const Entity user = _userEntity;
    for (Entity entity : _entitiesToRemove) {
        // The marker first: its removal ends the effect, so the particles are gone before the damage.
        entity.Remove<MadnessEffectComponent>();
        Release(entity);
        entity.Event(EntityDamagedEvent{InflictedDamage(DamageType::Generic, _damageAmount)})
            .From(user)
            .PropagateToParents()
            .Invoke();
    }
    _entitiesToRemove.clear();
}

} // namespace WildWeave
