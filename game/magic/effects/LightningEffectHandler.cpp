#include "game/magic/effects/LightningEffectHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Time.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/magic/effects/MagicEffectParticles.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/core/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;

namespace {

float Checked(float value, const char* name) {
    if (!std::isfinite(value) || value < 0.0f)
        throw Engine::ArgumentOutOfRangeException(name, std::string("The LightningEffectHandler's ") + name +
                                                            " must be finite and 0 or more (got " +
                                                            std::to_string(value) + ").");
    return value;
}

} // namespace

void LightningEffectHandler::SetTimeRange(Verrin::Common::Range range) {
    _timeRange = Verrin::Common::Range(Checked(range.min, "timeRange"), Checked(range.max, "timeRange"));
}
void LightningEffectHandler::SetEffectDuration(float seconds) { _effectDuration = Checked(seconds, "effectDuration"); }
void LightningEffectHandler::SetDamageAmount(float amount) { _damageAmount = Checked(amount, "damageAmount"); }

void LightningEffectHandler::InjectMembers(Engine::DI::Injector& in) {
    _instantiator = in.Container().weak_from_this();
    in.Optional(_userEntity);
}

bool LightningEffectHandler::IsTwitching(Entity entity) const {
    return std::any_of(_physicsBodies.begin(), _physicsBodies.end(), [&](const Struck& s) { return s.Entity == entity; });
}

Engine::SceneObject* LightningEffectHandler::EffectOf(Entity entity) const {
    for (const Struck& s : _physicsBodies)
        if (s.Entity == entity) return s.Particles.Get();
    return nullptr;
}

void LightningEffectHandler::OnBeginEffect(Entity entity) {
    if (entity.Has<LightningDataComponent>()) return;
    Verrin::Common::PhysicsBody body;
    if (!Verrin::Entities::Components::TryGetPhysicsBody(entity, body)) return;

    Struck struck{entity, body, {}};
    body.AddTorque(randomVector * _forceStrength, Engine::ForceMode::Force);
    Engine::Transform& bodyTransform = body.transform();
    struck.Particles = MagicEffectParticles::Spawn(_instantiator, _emissiveParticles, bodyTransform.position(),
                                                   bodyTransform, *body.gameObject(), this);
    if (!IsTwitching(entity)) _physicsBodies.push_back(struck);
    entity.AddOrReplace(LightningDataComponent{Engine::Time::time()});
}

void LightningEffectHandler::OnEndEffect(Entity entity) { Release(entity); }

void LightningEffectHandler::Release(Entity entity) {
    const auto found =
        std::find_if(_physicsBodies.begin(), _physicsBodies.end(), [&](const Struck& s) { return s.Entity == entity; });
    if (found != _physicsBodies.end()) {
        Engine::Object::Destroy(found->Particles.Get());
        _physicsBodies.erase(found);
    }
    entity.Remove<LightningDataComponent>();
}

void LightningEffectHandler::FixedUpdate() {
    if (_physicsBodies.empty()) return;
    const float now = Engine::Time::time();
    if (now > _timerChange) {
        randomVector = Engine::Vector3(Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f),
                                       Engine::Random::Range(-1.0f, 1.0f));
        _timerChange = now + Verrin::Common::GetRandom(_timeRange);
    }

    const Engine::Vector3 torque = randomVector * (_forceStrength * std::sin(3.0f * now));
    for (const Struck& s : _physicsBodies)
        if (!s.Body.IsNull()) s.Body.AddTorque(torque, Engine::ForceMode::Force);

    _entitiesToRemove.clear();
    for (const Struck& s : _physicsBodies) {
        LightningDataComponent data;
        if (s.Entity.TryGet(data) && now > data.TimeWhenStarted + _effectDuration) _entitiesToRemove.push_back(s.Entity);
    }
    const Entity user = _userEntity;
    for (Entity entity : _entitiesToRemove) {
        // The marker goes too, so that a later bolt can strike the entity again; its removal ends the
        // effect, and Release covers a marker that went while this handler was not listening.
        entity.Remove<LightningEffectComponent>();
        Release(entity);
        entity.Event(EntityDamagedEvent{InflictedDamage(DamageType::Generic, _damageAmount)})
            .From(user)
            .PropagateToParents()
            .Invoke();
    }
    _entitiesToRemove.clear();
}

} // namespace WildWeave
