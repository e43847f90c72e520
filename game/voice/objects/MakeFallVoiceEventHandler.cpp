/*
 * Makes an object fall by undoing what holds it up, and pushes it only when there was nothing to
 * undo. IsValid first refuses entities that are not free to move.
 */
#include "game/voice/objects/MakeFallVoiceEventHandler.h"

#include "engine/core/Random.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/physics-effects/PhysicallyPinnedComponent.h"
#include "game/tower-spells/types/TowerMagicEffectEvents.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;

bool IsFreeToMove(Entity entity) {
    return !entity.Has<::Verrin::Entities::Components::KinematicComponent>() &&
           !entity.Has<::Verrin::Entities::Components::IsAttachedComponent>();
}

bool MakeFallVoiceEventHandler::IsValid(const MakeFallVoiceEvent&, Entity entity) { return IsFreeToMove(entity); }

void MakeFallVoiceEventHandler::PlayEffect(MakeFallVoiceEvent, Entity entity) {
    const ::Verrin::Entities::ObjectKey key(&sceneObject());
    // Both removals run before either result is tested, so an object that is weightless and pinned
    // loses both at once.
    const bool wasWeightless = entity.WantToRemove<::WildWeave::WeightlessEffectComponent>(key);
    const bool wasPinned = entity.WantToRemove<::WildWeave::PhysicallyPinnedComponent>(key);
    // A multiplier of 0.2 is reverted; exactly 0.3 is not.
    if (::WildWeave::AbstractEntityConcept::GetMultiplierOfConcept<::WildWeave::GravityConcept>(entity) < LowGravityMultiplier) {
        ::WildWeave::AbstractEntityConcept::RevertMultiplierOfConcept<::WildWeave::GravityConcept>(entity);
        return;
    }
    if (wasWeightless || wasPinned) return;

    ::Verrin::Common::PhysicsBody body;
    if (!::Verrin::Entities::Components::TryGetPhysicsBody(entity, body)) return;
    Engine::Vector3 direction = Engine::Random::onUnitSphere();
    // Flattened, then brought back to length 1: (0.6, 0.8, 0) becomes (0.6, 0, 0), then (1, 0, 0),
    // so a force of 3 pushes at the full 3 m/s. An almost vertical draw gives zero: no push, only
    // the spin.
    direction.y = 0.0f;
    direction = direction.magnitude() > 0.00001f ? direction.normalized() : Engine::Vector3::zero();
    body.AddForce(direction * ::Verrin::Common::GetRandom(_forceRange), Engine::ForceMode::VelocityChange);
    // The spin axis is a fresh draw and is not flattened.
    body.AddTorque(Engine::Random::onUnitSphere() * ::Verrin::Common::GetRandom(_torqueRange), Engine::ForceMode::VelocityChange);
}

} // namespace Verrin::WildWeave::Voice
