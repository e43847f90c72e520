/*
 * Turns two kinds of authored entries into EntityEmotionalEvents on the skull's entity, all sent
 * through Push. OnEnable builds the run-time side: one shared handler and a type-to-index list for
 * events, and up to two handlers per entry for components. OnEntityEvent looks the type up and
 * lets Matches filter target and source, while the component handlers switch HasComponent, which
 * Update reads to push stay effects. OnDisable undoes what was recorded as subscribed, so the
 * order of subscribing and recording in OnEnable matters.
 */
#include "game/skull/BonewickEmotionalEvents.h"

#include <algorithm>
#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/entities/HandEntity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

namespace {

using ComponentRegistry = Verrin::Entities::Components::EntityComponentsRegistryNonGeneric;
using NonGenericEvents = Verrin::Entities::Events::EntityEventsNonGeneric;

// Every bit of the flag must be set, so PartOfUser (12) includes both User (4) and UserHand (8),
// but User alone does not include UserHand.
bool Includes(RequiredEntity required, RequiredEntity flag) {
    return (static_cast<int32_t>(required) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

} // namespace

BonewickEmotionalEvents::BonewickEmotionalEvents() {
    static const bool registered = (Engine::ComponentTypes::Register<BonewickEmotionalEvents>(&BonewickEmotionalEvents::CopyFields), true);
    (void)registered;
}

void BonewickEmotionalEvents::CopyFields(const BonewickEmotionalEvents& from, BonewickEmotionalEvents& to) {
    to._emotionalEventReactions = from._emotionalEventReactions;
    to._emotionalComponentReactions.clear();
    // Entries are rebuilt field by field so that the run-time part stays at its defaults. A copied
    // handler could make the target unsubscribe something it never subscribed.
    for (const EmotionalComponentReaction& entry : from._emotionalComponentReactions) {
        EmotionalComponentReaction copy;
        copy.ComponentRequiredEntity = entry.ComponentRequiredEntity;
        copy.ComponentType = entry.ComponentType;
        copy.OnAddedEffect = entry.OnAddedEffect;
        copy.OnRemovedEffect = entry.OnRemovedEffect;
        copy.OnStayEffect = entry.OnStayEffect;
        to._emotionalComponentReactions.push_back(copy);
    }
}

// Optional, since reactions about the skull itself need no player; Matches and OnEnable both check
// for a null one.
void BonewickEmotionalEvents::InjectMembers(Engine::DI::Injector& in) { in.Optional(_userEntity); }

void BonewickEmotionalEvents::Awake() {
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error("The emotional events on '" + sceneObject().name() + "' have no entity proxy on their object.");
}

bool BonewickEmotionalEvents::Matches(RequiredEntity required, Verrin::Entities::Entity entity) const {
    // Any is -1, with all bits set, and is answered first so that it also accepts entities that
    // fit none of the flags below.
    if (required == RequiredEntity::Any) return true;
    if (Includes(required, RequiredEntity::Null) && entity.IsNull()) return true;
    if (Includes(required, RequiredEntity::Bonewick) && !_entity.IsNull() && entity == _entity) return true;
    const Verrin::Entities::Entity user = _userEntity;
    // The tests for the null entity and the skull come before this, so they work without a player.
    if (user.IsNull()) return false;
    if (Includes(required, RequiredEntity::User) && entity == user) return true;
    if (Includes(required, RequiredEntity::UserHand) && user.Has<HandsComponent>()) {
        const HandsComponent& hands = user.Get<HandsComponent>();
        // A hand that is not set compares equal to a null entity; the null check keeps that from
        // counting as a hand.
        if (entity == hands.LeftHand.Entity || entity == hands.RightHand.Entity) return !entity.IsNull();
    }
    return false;
}

void BonewickEmotionalEvents::OnEnable() {
    if (_enabled || _entity.IsNull()) return;
    _enabled = true;
    _eventTypeToReactionIndex.clear();
    _eventHandler = NonGenericEvents::NonGenericEntityEventHandler::FromLambda(
        this, [this](Verrin::Entities::BoxedValue& e, Verrin::Entities::Entity target, Verrin::Entities::Entity source) {
            OnEntityEvent(e, target, source);
        });
    for (std::size_t i = 0; i < _emotionalEventReactions.size(); ++i) {
        const Engine::TypeId type = _emotionalEventReactions[i].EventType;
        try {
            if (type.IsNull()) throw Engine::ArgumentException("An emotional event reaction names no event type.");
            const auto mapped = std::find_if(_eventTypeToReactionIndex.begin(), _eventTypeToReactionIndex.end(),
                                             [type](const auto& entry) { return entry.first == type; });
            if (mapped != _eventTypeToReactionIndex.end()) {
                // A later entry of the same type takes over the index without a second
                // subscription: with entries 0 and 2 alike, only 2 reacts, and the handler is
                // still subscribed once.
                mapped->second = i;
                continue;
            }
            // The type is recorded only after subscribing succeeds, so one that threw is not
            // unsubscribed in OnDisable.
            NonGenericEvents::SubscribeToPost(type, _eventHandler);
            _eventTypeToReactionIndex.emplace_back(type, i);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }
    for (EmotionalComponentReaction& entry : _emotionalComponentReactions) {
        entry.HasComponent = false;
        entry.Receiver = _entity;
        // Resolved once and kept, so OnDisable unsubscribes from the same entity that was
        // subscribed to here.
        entry.Watched = entry.ComponentRequiredEntity == ComponentRequiredEntity::User ? static_cast<Verrin::Entities::Entity>(_userEntity) : _entity;
        entry.AddedHandler = nullptr;
        entry.RemovedHandler = nullptr;
        try {
            if (entry.ComponentType.IsNull()) throw Engine::ArgumentException("An emotional component reaction names no component type.");
            if (entry.Watched.IsNull()) throw Engine::InvalidOperationException("An emotional component reaction watches the user, and there is none.");
            // Both handlers hold this pointer into the vector, so entries must not be added,
            // removed or moved while the component is enabled.
            EmotionalComponentReaction* key = &entry;
            // A stay effect needs both handlers even when it is the only effect set: they push
            // nothing then, but they keep HasComponent current for Update.
            if (entry.OnAddedEffect.ShouldOverride() || entry.OnStayEffect.ShouldOverride()) {
                auto handler = ComponentRegistry::EntityEventHandler::FromLambda(key, [this, key](Verrin::Entities::Entity) {
                    if (key->OnAddedEffect.ShouldOverride()) Push(key->OnAddedEffect.Value());
                    key->HasComponent = true;
                });
                ComponentRegistry::SubscribeToComponentAddedEvent(entry.Watched, entry.ComponentType, handler);
                // Stored after the call, so a non-null handler means the subscription was made; if
                // the call for the removal event below throws, this one is still undone on
                // disable.
                entry.AddedHandler = handler;
            }
            if (entry.OnRemovedEffect.ShouldOverride() || entry.OnStayEffect.ShouldOverride()) {
                auto handler = ComponentRegistry::EntityEventHandler::FromLambda(key, [this, key](Verrin::Entities::Entity) {
                    if (key->OnRemovedEffect.ShouldOverride()) Push(key->OnRemovedEffect.Value());
                    key->HasComponent = false;
                });
                ComponentRegistry::SubscribeToComponentRemovedEvent(entry.Watched, entry.ComponentType, handler);
                entry.RemovedHandler = handler;
            }
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }
}

void BonewickEmotionalEvents::OnDisable() {
    if (!_enabled) return;
    _enabled = false;
    for (const auto& [type, index] : _eventTypeToReactionIndex) {
        // Each removal is caught on its own so that one failure does not leave the remaining types
        // subscribed.
        try {
            NonGenericEvents::UnsubscribeFromPost(type, _eventHandler);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }
    _eventTypeToReactionIndex.clear();
    for (EmotionalComponentReaction& entry : _emotionalComponentReactions) {
        try {
            if (entry.AddedHandler) ComponentRegistry::UnsubscribeFromComponentAddedEvent(entry.Watched, entry.ComponentType, entry.AddedHandler);
            if (entry.RemovedHandler)
                ComponentRegistry::UnsubscribeFromComponentRemovedEvent(entry.Watched, entry.ComponentType, entry.RemovedHandler);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
        entry.AddedHandler = nullptr;
        entry.RemovedHandler = nullptr;
        entry.HasComponent = false;
    }
}

void BonewickEmotionalEvents::OnEntityEvent(Verrin::Entities::BoxedValue& entityEvent, Verrin::Entities::Entity target,
                                            Verrin::Entities::Entity source) {
    const Engine::TypeId type = entityEvent.Type();
    const auto mapped = std::find_if(_eventTypeToReactionIndex.begin(), _eventTypeToReactionIndex.end(),
                                     [type](const auto& entry) { return entry.first == type; });
    // The index is checked as well because the reaction list is public and may have become shorter
    // since OnEnable.
    if (mapped == _eventTypeToReactionIndex.end() || mapped->second >= _emotionalEventReactions.size()) return;
    const EmotionalEventReaction& reaction = _emotionalEventReactions[mapped->second];
    if (Matches(reaction.Target, target) && Matches(reaction.Source, source)) Push(reaction.EmotionalEffect);
}

void BonewickEmotionalEvents::Update() {
    if (!_enabled) return;
    const float seconds = Engine::Time::unscaledDeltaTime();
    for (const EmotionalComponentReaction& entry : _emotionalComponentReactions) {
        if (!entry.HasComponent || !entry.OnStayEffect.ShouldOverride()) continue;
        // A copy, so that scaling leaves the authored rate alone. A valence rate of 0.5 over a
        // 0.02 s frame pushes 0.01, which adds up to about 0.5 per second at any frame rate.
        EmotionalEffect rate = entry.OnStayEffect.Value();
        rate.Valence *= seconds;
        rate.Arousal *= seconds;
        Push(rate);
    }
}

void BonewickEmotionalEvents::Push(const EmotionalEffect& effect) const { _entity.Event(EntityEmotionalEvent{effect}).Invoke(); }

} // namespace WildWeave
