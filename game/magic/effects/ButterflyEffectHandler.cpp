/*
 * Answers the start of the effect with a spawn and a switch-off, both tied to the entity's scene
 * object, so that object is looked up first.
 */
#include "game/magic/effects/ButterflyEffectHandler.h"

#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

void ButterflyEffectHandler::OnBeginEffect(Verrin::Entities::Entity entity) {
    Engine::SceneObject* gameObject = Verrin::Entities::Components::GetGameObject(entity);
    if (gameObject == nullptr) return;
    // An unset template only skips the spawn; the object below is still switched off.
    if (_butterflyEffect)
        Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_butterflyEffect)
            .WithPosition(gameObject->transform().position())
            .SpawnedBy(entity);
    gameObject->SetActive(false);
}

} // namespace WildWeave
