/*
 * Begins madness on an entity and drives all maddened bodies with one push per physics step. The
 * random vector and the curve time belong to the handler, so a new begin also affects bodies that
 * are already mad.
 */
#include "game/magic/effects/MadnessEffectHandler.h"

#include "engine/core/Random.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Time.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;

void MadnessEffectHandler::OnBeginEffect(Entity entity) {
    // Leaving before the draw keeps a repeated begin from turning the other bodies and from
    // playing the sound again.
    if (entity.Has<MadnessDataComponent>()) return;
    _randomVector = Engine::Vector3(Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f),
                                    Engine::Random::Range(-1.0f, 1.0f));

    Verrin::Common::PhysicsBody body;
    if (Verrin::Entities::Components::TryGetPhysicsBody(entity, body)) {
        // A new bout follows the force curve from its start.
        if (_physicsBodies.empty()) _timer = 0.0f;
        // Comes after the emptiness test, which must see the list as it was before this body
        // joined.
        Track(entity, body, Engine::Vector3::zero());
    }

    Engine::Vector3 centerOfMass;
    if (Verrin::Audio::AudioAsset* audio = _effectAudio.Get(); audio != nullptr && entity.TryGetCenterOfMass(centerOfMass))
        AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(centerOfMass).SpawnedBy(entity);
}

void MadnessEffectHandler::Move(float now) {
    if (now > _timerChange) _timerChange = now + Verrin::Common::GetRandom(_timeRange);
    // The time advances before the curve is read: with steps of 0.02, a new bout reads it at 0.02,
    // then 0.04.
    _timer += Engine::Time::deltaTime();

    // A vector of (0.5, -1, 0), strength 4 and curve value 0.5 give (1, -2, 0).
    const Engine::Vector3 push = _randomVector * (_forceStrength * _forceCurve.Evaluate(_timer));
    for (const Tracked& m : _physicsBodies) {
        if (m.Body.IsNull()) continue;
        m.Body.AddForce(push, Engine::ForceMode::Force);
        m.Body.AddTorque(push, Engine::ForceMode::Force);
    }
}

} // namespace WildWeave
