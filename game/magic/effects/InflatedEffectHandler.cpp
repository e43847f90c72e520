/*
 * Floats entities by keeping them in _entities from the begin to the end of their effect and
 * pushing each listed one every physics step. _effects holds the particles separately, since an
 * entity can float without any. The begin may stop early or skip the body, so the end does not
 * assume that either container knows the entity.
 */
#include "game/magic/effects/InflatedEffectHandler.h"

#include <algorithm>
#include <optional>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/magic/effects/MagicEffectParticles.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Components::ZeroGravityComponent;

bool InflatedEffectHandler::IsFloating(Entity entity) const {
    return std::find(_entities.begin(), _entities.end(), entity) != _entities.end();
}

Engine::SceneObject* InflatedEffectHandler::EffectOf(Entity entity) const {
    const auto found = _effects.find(entity);
    return found == _effects.end() ? nullptr : found->second.Get();
}

void InflatedEffectHandler::OnBeginEffect(Entity entity) {
    Engine::Vector3 centerOfMass;
    if (!entity.TryGetCenterOfMass(centerOfMass)) return;

    Verrin::Common::PhysicsBody body;
    if (Verrin::Entities::Components::TryGetPhysicsBody(entity, body)) {
        // The handler passes itself as the key, and the end must use the same key to withdraw this
        // request.
        entity.WantToAdd<ZeroGravityComponent>(this);
        if (Engine::SceneObject* particles =
                MagicEffectParticles::Spawn(_instantiator, _emissiveParticles, Engine::Vector3::zero(), body.transform(),
                                            *body.gameObject(), this))
            _effects[entity] = particles;
        // An entity listed twice would be pushed twice per step and rise with double the force.
        if (!IsFloating(entity)) _entities.push_back(entity);
    }

    if (Verrin::Audio::AudioAsset* audio = _effectAudio.Get())
        AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(centerOfMass).SpawnedBy(entity);
}

void InflatedEffectHandler::OnEndEffect(Entity entity) {
    entity.WantToRemove<ZeroGravityComponent>(this);
    if (const auto found = _effects.find(entity); found != _effects.end()) {
        Engine::Object::Destroy(found->second.Get());
        _effects.erase(found);
    }
    // Does nothing for an entity that never floated, and keeps the order of the rest.
    std::erase(_entities, entity);
}

void InflatedEffectHandler::FixedUpdate() {
    if (_entities.empty()) return;
    // The loop walks the copy because an ending effect erases from _entities, which would
    // invalidate the iteration.
    _pushing = _entities;
    const Engine::Vector3 force = Engine::Vector3::up() * _upwardsForce;
    for (Entity entity : _pushing) {
        // If the push on A ends the effect of B, B is still in the copy but no longer in
        // _entities, and is skipped here.
        if (!IsFloating(entity)) continue;
        entity.Event(EntityPushedEvent{force, Engine::ForceMode::Force, std::nullopt}).From(entity).Invoke();
    }
    _pushing.clear();
}

} // namespace WildWeave
