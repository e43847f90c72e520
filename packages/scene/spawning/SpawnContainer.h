#pragma once
// One spawn request: the object (or template), the pose, the delay and the effects to apply when it is
// carried out. The effect builders chain; on a container made for immediate work they apply the effect
// at once to its object, otherwise they append it.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/scene/spawning/SpawnEffect.h"

namespace Verrin::Scene {

class SpawnContainer {
public:
    explicit SpawnContainer(bool spawnImmediately);

    SpawnContainer& Effect_ScaleIn(float aDuration);
    SpawnContainer& Effect_ScaleOut(float aDuration);
    SpawnContainer& Effect_Particles(const Engine::SceneObject* particlesPrefab, float aLifetime);

    // Each effect's OnSpawn on the object, in order.
    void ApplyEffects(Engine::SceneObject& gameObject) const;

    std::vector<std::shared_ptr<SpawnEffect>> SpawnEffects;
    // The template to create, or the object to destroy, enable, disable or watch; after an immediate
    // creation, the instance made.
    Engine::Handle<Engine::SceneObject> GameObject;
    // Null: the scene root.
    Engine::Handle<Engine::Transform> Parent;
    Engine::Vector3 SpawnPosition = Engine::Vector3::zero();
    Engine::Quaternion SpawnRotation = Engine::Quaternion::identity();
    Engine::Vector3 SpawnScale = Engine::Vector3::one();
    // Seconds; used by destroys and disables.
    float ADelay = 0.0f;
    bool _spawnImmediately = false;
    // Game time when the request was made.
    float _creationTime = 0.0f;

private:
    SpawnContainer& AddEffect(std::shared_ptr<SpawnEffect> effect);
};

} // namespace Verrin::Scene
