/*
 * Removes a whole object and leaves a sound and particles in its place. The effects are new
 * entities of their own, so they outlast the object; the particle helper is shared with the
 * explode command.
 */
#include "game/voice/objects/MakeDisappearHandler.h"

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/core/dispatch/EntityDestroyedEventExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;

void SpawnVanishingParticles(const ::Verrin::Common::Prefab& particles, Engine::Vector3 position, Entity source,
                             float lifetime) {
    if (!particles) return;
    // The up vector is the direction the effect faces, so its forward axis points to the sky.
    const Entity effect = ::Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(particles)
                              .WithPosition(position)
                              .WithRotation(Engine::Quaternion::LookRotation(Engine::Vector3::up()))
                              .SpawnedBy(source);
    effect.DelayedDestroy(lifetime, true);
}

void MakeDisappearHandler::PlayEffect(MakeDisappearVoiceEvent, Entity entity) {
    const Entity root = entity.GetRootParent();
    Engine::SceneObject* object = ::Verrin::Entities::Components::GetGameObject(root);
    if (object == nullptr) return;
    // Read before the root is destroyed, as both effects need it.
    const Engine::Vector3 position = object->transform().position();
    if (::Verrin::Audio::AudioAsset* sfx = _sfx.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*sfx)
            .WithPosition(position)
            .WithVolumeMultiplier(0.5f)
            .WithPitchMultiplier(Engine::Random::Range(0.7f, 1.3f))
            .SpawnedBy(entity);
    SpawnVanishingParticles(_explosionParticlesPrefab, position, entity, ParticlesLifetime);
    // Last, because the effects above still name the entity as their spawner, and it belongs to
    // this root.
    root.Destroy();
}

} // namespace Verrin::WildWeave::Voice
