/*
 * Turns the movement of colliders inside a trigger into footsteps. Each stay callback runs through
 * a chain of early returns, and only one that reaches the spawn moves a remembered place on. Short
 * moves thus add up until they make a whole step.
 */
#include "game/environment-audio/FootstepTriggerZone.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/environment-audio/EnvironmentSound.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

// Instantiated copies keep their settings.
FootstepTriggerZone::FootstepTriggerZone() {
    static const bool registered = (Engine::ComponentTypes::Register<FootstepTriggerZone>(), true);
    (void)registered;
}

void FootstepTriggerZone::OnTriggerStay(Engine::Collider& other) {
    if (!_layersToTrigger.Contains(other.sceneObject().layer())) return;
    const Engine::Vector3 position = other.transform().position();
    // The zero vector stands for no place yet. This comes before the body check, so a collider
    // without a body can set the place too.
    if (_lastSoundPosition.sqrMagnitude() < 1e-10f) _lastSoundPosition = position;
    if (other.attachedRigidbody() == nullptr && other.attachedArticulationBody() == nullptr) return;
    if (Engine::Vector3::Distance(position, _lastSoundPosition) < _stepInterwalDistance) return;
    // The object's entity, which it gets as its behaviour wakes, after the fields were set.
    if (_entity.IsNull()) Verrin::Entities::TryGetEntity(sceneObject(), _entity);
    EnvironmentSound::SpawnAt(_footstepAssetCollection.Get(), position, _entity);
    _lastSoundPosition = position;
}

} // namespace WildWeave
