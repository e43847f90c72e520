/*
 * Carries out the two effects a spawn request can hold, a scale tween and a pooled particle
 * object.
 */
#include "packages/scene/spawning/SpawnEffect.h"

#include "engine/tween/Tweens.h"
#include "packages/scene/PoolManager.h"

namespace Verrin::Scene {

SpawnEffect& SpawnEffect::Scale::OnSpawn(Engine::SceneObject& gameObject) {
    Engine::Transform& transform = gameObject.transform();
    const Engine::Vector3 tiny(TinyScale, TinyScale, TinyScale);
    if (_scalingOut) {
        Engine::Tweens::Scale(transform, tiny, _duration).SetEase(Engine::Ease::InSine);
    } else {
        // Read before shrinking; afterwards the tween would take the tiny scale as its goal and
        // the object would never grow.
        const Engine::Vector3 full = transform.localScale();
        transform.SetLocalScale(tiny);
        Engine::Tweens::Scale(transform, full, _duration).SetEase(Engine::Ease::InSine);
    }
    return *this;
}

SpawnEffect& SpawnEffect::Particles::OnSpawn(Engine::SceneObject& gameObject) {
    const Engine::Transform& transform = gameObject.transform();
    // Spawned without a parent, so the particles do not follow the object when it moves.
    Engine::SceneObject* particles =
        PoolManager::Spawn(_particlesPrefab.Get(), transform.position(), transform.rotation(), nullptr, true);
    PoolManager::DespawnWithDelayScaled(particles, _destroyTimer, true);
    return *this;
}

} // namespace Verrin::Scene
