/*
 * Kicks a newly struck body once, then twists all tracked bodies together from Move, which shares
 * one random vector and one redraw time between them.
 */
#include "game/magic/effects/LightningEffectHandler.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Transform.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;

void LightningEffectHandler::OnBeginEffect(Entity entity) {
    // An entity that still carries its data gets no second kick and is not tracked again.
    if (entity.Has<LightningDataComponent>()) return;
    Verrin::Common::PhysicsBody body;
    if (!Verrin::Entities::Components::TryGetPhysicsBody(entity, body)) return;

    body.AddTorque(_randomVector * _forceStrength, Engine::ForceMode::Force);
    Track(entity, body, body.transform().position());
}

void LightningEffectHandler::Move(float now) {
    // At time 10 with a drawn wait of 0.5, the vector then stays until the first step after 10.5.
    if (now > _timerChange) {
        _randomVector = Engine::Vector3(Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f),
                                        Engine::Random::Range(-1.0f, 1.0f));
        _timerChange = now + Verrin::Common::GetRandom(_timeRange);
    }

    // The sine turns the torque round about every 1.05 seconds (pi / 3), so bodies twitch back and
    // forth.
    const Engine::Vector3 torque = _randomVector * (_forceStrength * std::sin(3.0f * now));
    for (const Tracked& s : _physicsBodies)
        if (!s.Body.IsNull()) s.Body.AddTorque(torque, Engine::ForceMode::Force);
}

} // namespace WildWeave
