/*
 * Turns a reported multiplier change into at most one visual effect and one sound, at a place that
 * depends on the entity. The direction of the change picks the ordinary template and the sound;
 * the world and user branches then swap the template and find their own position, while the sound
 * is the same for all. Template and sound are each optional, and one plays without the other.
 */
#include "game/concepts/clamping/GenericConceptMultiplierChangeEffectHandler.h"

#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;

void GenericConceptMultiplierChangeEffectHandler::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void GenericConceptMultiplierChangeEffectHandler::OnMultiplierChanged(Entity entity, float prevValue, float newValue) {
    if (entity.IsChild() || entity.Has<Verrin::Entities::Components::DontPlayConceptEffectsComponent>() ||
        entity.Has<Verrin::Entities::Components::IsBeingDestroyedComponent>() ||
        Engine::Mathf::Approximately(newValue, prevValue))
        return;
    const bool increase = newValue > prevValue;
    Verrin::Common::Prefab effect = increase ? _increasePrefab : _decreasePrefab;
    Verrin::Audio::AudioAsset* sound = increase ? _increaseAudio.Get() : _decreaseAudio.Get();
    // Without a user head, the world and user branches leave this initial value in place and the
    // effect is still spawned there.
    Engine::Vector3 position{};
    if (entity == Entity::World) {
        if (_userInfo != nullptr && _userInfo->Head() != nullptr) position = _userInfo->Head()->Transform().position();
        effect = increase ? _increaseWorldPrefab : _decreaseWorldPrefab;
    } else if (entity.IsPartOfUser()) {
        if (_userInfo != nullptr && _userInfo->Head() != nullptr) {
            const auto& head = _userInfo->Head()->Transform();
            position = head.position();
            // The head's height within its parent, times the user's scale, is its height above the
            // floor: world y 3.4 with local y 1.7 and scale 2 gives 0.
            position.y -= head.localPosition().y * _userInfo->Scale();
        }
        effect = increase ? _increaseUserPrefab : _decreaseUserPrefab;
    } else {
        position = entity.GetCenterOfMass();
    }
    if (effect) {
        Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(effect)
            .WithPosition(position)
            .KeepPrefabWorldTransform()
            .SpawnedBy(Entity::Null)
            .DelayedDestroy(10.0f, true);
    }
    if (sound != nullptr) {
        AudioClipComponentExtensions::AsNewEntity(*sound)
            .WithPosition(position)
            .WithParent(Verrin::Entities::Components::GetTransform(entity))
            .SpawnedBy(Entity::Null);
    }
}

} // namespace WildWeave
