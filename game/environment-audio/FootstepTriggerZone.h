#pragma once
// Footsteps in a trigger volume: each physics step, a counted collider inside (its object's layer in
// _layersToTrigger) that belongs to a physics body makes a sound entity of the collection at its
// position, spawned by `_entity` (the zone object's entity when none is given), once it is at least _stepInterwalDistance from where the last
// footstep sounded. The first collider seen only sets that place; one place serves every collider.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"
#include "packages/audio/AudioAssetCollection.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class FootstepTriggerZone : public Engine::SceneComponent {
public:
    FootstepTriggerZone();
    Engine::Handle<Verrin::Audio::AudioAssetCollection> _footstepAssetCollection;
    Engine::LayerMask _layersToTrigger;
    float _stepInterwalDistance = 0.1f;
    Verrin::Entities::Entity _entity;

    Engine::Vector3 LastSoundPosition() const noexcept { return _lastSoundPosition; }

    void OnTriggerStay(Engine::Collider& other) override;

private:
    Engine::Vector3 _lastSoundPosition = Engine::Vector3::zero();
};

} // namespace WildWeave
