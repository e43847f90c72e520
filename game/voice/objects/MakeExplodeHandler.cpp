/*
 * Destroys an object's root in a burst of particles, borrowing both the helper and the lifetime
 * from the disappear command; a change to either shows in both commands.
 */
#include "game/voice/objects/MakeExplodeHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/voice/objects/MakeDisappearHandler.h"
#include "packages/entities/core/dispatch/EntityDestroyedEventExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Voice {

void MakeExplodeHandler::PlayEffect(MakeExplodeVoiceEvent, ::Verrin::Entities::Entity entity) {
    const ::Verrin::Entities::Entity root = entity.GetRootParent();
    Engine::SceneObject* object = ::Verrin::Entities::Components::GetGameObject(root);
    if (object == nullptr) return;
    // Spawned before the root goes, while its transform and the spawning entity still exist.
    SpawnVanishingParticles(_explosionParticlesPrefab, object->transform().position(), entity,
                            MakeDisappearHandler::ParticlesLifetime);
    root.Destroy();
}

} // namespace Verrin::WildWeave::Voice
