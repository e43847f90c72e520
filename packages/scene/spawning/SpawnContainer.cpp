/*
 * Holds one spawn request and routes its effects by mode: played while being chained, or stored
 * until the request is carried out.
 */
#include "packages/scene/spawning/SpawnContainer.h"

#include "engine/scene/Time.h"

namespace Verrin::Scene {

SpawnContainer::SpawnContainer(bool spawnImmediately)
    : _spawnImmediately(spawnImmediately), _creationTime(Engine::Time::time()) {}

SpawnContainer& SpawnContainer::AddEffect(std::shared_ptr<SpawnEffect> effect) {
    if (_spawnImmediately) {
        // The object must be set before effects are chained; with an empty handle the effect is
        // dropped, not stored.
        if (Engine::SceneObject* gameObject = GameObject.Get()) effect->OnSpawn(*gameObject);
    } else {
        SpawnEffects.push_back(std::move(effect));
    }
    return *this;
}

SpawnContainer& SpawnContainer::Effect_ScaleIn(float aDuration) {
    return AddEffect(std::make_shared<SpawnEffect::Scale>(aDuration, false));
}

SpawnContainer& SpawnContainer::Effect_ScaleOut(float aDuration) {
    return AddEffect(std::make_shared<SpawnEffect::Scale>(aDuration, true));
}

SpawnContainer& SpawnContainer::Effect_Particles(const Engine::SceneObject* particlesPrefab, float aLifetime) {
    return AddEffect(std::make_shared<SpawnEffect::Particles>(particlesPrefab, aLifetime));
}

void SpawnContainer::ApplyEffects(Engine::SceneObject& gameObject) const {
    // The list is not cleared, so a respawn entry plays its effects again each time it is put
    // back.
    for (const auto& effect : SpawnEffects) effect->OnSpawn(gameObject);
}

} // namespace Verrin::Scene
