/*
 * Connects configured entity events to effects. OnEnable gives each usable entry a listener, which
 * leads through OnEvent to GetPosition and then to the entry's own TriggerAction; OnDisable
 * removes those listeners again. The entry's EventHandler field links the two, being set only
 * while subscribed.
 */
#include "game/user/UserEntityEventEffectHandler.h"

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/Transform.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Entities {

using ::Verrin::Entities::BoxedValue;
using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEventsNonGeneric;

void UserEntityEventEffectHandler::SpawnPrefab::TriggerAction(Engine::Vector3 position) {
    WW_ASSERT_MAIN_THREAD("SpawnPrefab::TriggerAction");
    ::Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_prefabToSpawn)
        .WithPosition(position)
        .SpawnedBy(Entity::Null);
}

void UserEntityEventEffectHandler::SpawnAudioAsset::TriggerAction(Engine::Vector3 position) {
    WW_ASSERT_MAIN_THREAD("SpawnAudioAsset::TriggerAction");
    Audio::AudioAsset* asset = _audioToSpawn.Get();
    // A missing sound is logged and skipped, while a missing haptic action below is skipped
    // silently.
    if (asset == nullptr) {
        Engine::Log::Warning("SpawnAudioAsset has no audio asset to play.");
        return;
    }
    ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*asset).WithPosition(position).SpawnedBy(Entity::Null);
}

void UserEntityEventEffectHandler::PlayHapticActionSO::TriggerAction(Engine::Vector3) {
    WW_ASSERT_MAIN_THREAD("PlayHapticActionSO::TriggerAction");
    Input::BaseHapticActionSO<>* haptic = _hapticAction.Get();
    if (haptic == nullptr) return;
    if (_playOnLeftHand) haptic->Execute(Input::InputSource::LeftHand);
    if (_playOnRightHand) haptic->Execute(Input::InputSource::RightHand);
}

void UserEntityEventEffectHandler::OnEnable() {
    for (const std::shared_ptr<EventToTrigger>& entry : _eventsToTrigger) {
        if (entry == nullptr) continue;
        // The entry is skipped before its EventHandler is set, so OnDisable passes over it too.
        if (entry->EntityEvent.Type().IsNull()) {
            Engine::Log::Warning("UserEntityEventEffectHandler has an entry without an event type (" +
                                     entry->EntityEvent.SerializedTypeName() + "); it never plays.",
                                 this);
            continue;
        }
        // The listener captures a raw pointer, so the entry must stay in _eventsToTrigger until
        // OnDisable has unsubscribed it.
        EventToTrigger* target = entry.get();
        // Keyed by the entry, so each entry's listener is its own and removal finds exactly it.
        entry->EventHandler = EventHandlerDelegate::FromLambda(
            target, [this, target](BoxedValue&, Entity targetEntity, Entity sourceEntity) {
                OnEvent(*target, targetEntity, sourceEntity);
            });
        EntityEventsNonGeneric::SubscribeToPre(entry->EntityEvent.Type(), entry->EventHandler);
    }
}

void UserEntityEventEffectHandler::OnDisable() {
    for (const std::shared_ptr<EventToTrigger>& entry : _eventsToTrigger) {
        if (entry == nullptr || !entry->EventHandler) continue;
        // The event type is read again here, so it must not change while the handler is enabled,
        // or the removal would look under another type.
        EntityEventsNonGeneric::UnsubscribeFromPre(entry->EntityEvent.Type(), entry->EventHandler);
        // Clearing the delegate marks the entry as unsubscribed.
        entry->EventHandler = nullptr;
    }
}

Engine::Vector3 UserEntityEventEffectHandler::GetPosition(Position position, Entity targetEntity,
                                                           Entity sourceEntity) const {
    WW_ASSERT_MAIN_THREAD("UserEntityEventEffectHandler::GetPosition");
    switch (position) {
    case Position::User: {
        const Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
        // Without a head there is no position to fall back on, so the exception stops the effect
        // before it starts.
        if (head == nullptr) throw Engine::InvalidOperationException("The user is not loaded.");
        return head->Transform().position();
    }
    case Position::TargetEntity:
    case Position::SourceEntity: {
        const Entity entity = position == Position::TargetEntity ? targetEntity : sourceEntity;
        Engine::Transform* transform = nullptr;
        // The transform is used only after a successful lookup. An event without a source entity
        // therefore cannot serve an entry set to SourceEntity.
        if (!::Verrin::Entities::Components::TryGetTransform(entity, transform))
            throw Engine::InvalidOperationException(entity.ToString() + " has no scene object to play an effect at.");
        return transform->position();
    }
    }
    // Reached only when the stored number matches no enumerator, for example 3.
    throw Engine::ArgumentOutOfRangeException("PositionToUse");
}

// The position is worked out first, so a failure there means nothing plays. This holds for haptic
// entries as well: they ignore the position, yet one set to User still needs a loaded head.
void UserEntityEventEffectHandler::OnEvent(EventToTrigger& entry, Entity targetEntity, Entity sourceEntity) {
    entry.TriggerAction(GetPosition(entry.PositionToUse, targetEntity, sourceEntity));
}

} // namespace Verrin::WildWeave::Entities
