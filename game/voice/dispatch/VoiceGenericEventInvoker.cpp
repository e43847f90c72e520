/*
 * Looks up the row for an intent's exact type, lets the finder on the same object choose the
 * target, and raises the row's shared event on it. Awake fetches that finder and builds the table,
 * which holds positions in the row vector, so the two have to change together. Both intent
 * handlers end in FindIntentAndTryInvoke and differ in the spoken flag; they consume the intent
 * event when it answers true, so a refused or failed command goes on to later listeners.
 */
#include "game/voice/dispatch/VoiceGenericEventInvoker.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/voice/dispatch/UnsuccessfulVoiceEvent.h"
#include "game/voice/dispatch/VoiceEventInvokedEvent.h"
#include "game/voice/dispatch/VoiceMagicBlockedEvent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"
#include "packages/speech/VoiceUserComponents.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEvents;
using ::Verrin::Entities::Events::EntityEventsNonGeneric;
using ::Verrin::Intents::Intent;

void VoiceGenericEventInvoker::SetEventMappings(std::vector<EventMapping> eventMappings) {
    _eventMappings = std::move(eventMappings);
    // Before Awake the rows are just stored, because Awake builds the table. After it, the stored
    // positions would refer to the replaced rows, so the table is rebuilt at once.
    if (_awake) BuildMappingTable();
}

// The pointer leads into _eventMappings and is good until the next SetEventMappings. The lookup is
// by exact type: a row for a base intent does not serve the types derived from it.
const EventMapping* VoiceGenericEventInvoker::FindMapping(Engine::TypeId intentType) const {
    const auto found = _eventMappingMap.find(intentType);
    return found != _eventMappingMap.end() ? &_eventMappings[found->second] : nullptr;
}

void VoiceGenericEventInvoker::Awake() {
    _targetObjectFinder = GetComponent<VoiceTargetObjectFinder>();
    _awake = true;
    BuildMappingTable();
}

void VoiceGenericEventInvoker::BuildMappingTable() {
    _eventMappingMap.clear();
    for (std::size_t i = 0; i < _eventMappings.size(); ++i) {
        const EventMapping& mapping = _eventMappings[i];
        const Engine::TypeId type = Engine::TypeRegistry::FindId(mapping.IntentType);
        // Skipped without a log, unlike a row that lacks an event.
        if (!type || !Engine::TypeRegistry::IsAssignableTo(type, Engine::TypeId::Of<Intent>())) continue;
        if (mapping.Event == nullptr) {
            Engine::Log::Warning("The voice event mapping of intent " + mapping.IntentType + " has no event; it is left out.", this);
            continue;
        }
        // A second row of the same type must not cost the rows after it.
        if (!_eventMappingMap.emplace(type, i).second)
            Engine::Log::Error("The intent " + mapping.IntentType + " is mapped twice; the mapping to " +
                                   mapping.Event->ToString() + " is left out.",
                               this);
    }
}

void VoiceGenericEventInvoker::OnEnable() {
    EntityEvents::Implement<&VoiceGenericEventInvoker::OnUserUtteredIntent>(this, Order);
    EntityEvents::Implement<&VoiceGenericEventInvoker::OnUserGesturedIntent>(this, Order);
}

void VoiceGenericEventInvoker::OnDisable() {
    EntityEvents::Unimplement<&VoiceGenericEventInvoker::OnUserUtteredIntent>(this);
    EntityEvents::Unimplement<&VoiceGenericEventInvoker::OnUserGesturedIntent>(this);
}

void VoiceGenericEventInvoker::OnUserUtteredIntent(UserUtteredIntentEvent& entityEvent) {
    if (FindIntentAndTryInvoke(entityEvent.Intent, true)) EntityEvents::ConsumeEvent();
}

void VoiceGenericEventInvoker::OnUserGesturedIntent(UserGesturedIntentEvent& entityEvent) {
    if (FindIntentAndTryInvoke(entityEvent.Intent, false)) EntityEvents::ConsumeEvent();
}

bool VoiceGenericEventInvoker::FindIntentAndTryInvoke(const std::shared_ptr<Intent>& intent, bool intentWasSpoken) {
    if (intent == nullptr) return false;
    const Engine::TypeId intentType = ::Verrin::Intents::IntentTypeOf(*intent);
    const EventMapping* mapping = FindMapping(intentType);
    if (mapping == nullptr) return false;
    // Re-read for every command: the row's instance outlives any one of them.
    const std::shared_ptr<VoiceEventInstance> voiceEvent = mapping->Event;

    // This check comes before FindEntity, so a blocked command leaves the finder's last-target
    // marks, context and remembered label as they were.
    if (intentWasSpoken && voiceEvent->IsMagicCommand() && _userEntities != nullptr &&
        _userEntities->User.Has<::Verrin::Speech::VoiceMagicBlockerComponent>()) {
        EntityEvents::Invoke(VoiceMagicBlockedEvent{});
        return false;
    }

    VoiceEventTargetQueryData queryData;
    Entity target = Entity::Null;
    if (mapping->TargetsEntities) {
        if (VoiceTargetObjectFinder* finder = _targetObjectFinder.Get()) target = finder->FindEntity(*intent, queryData);
    }
    // The instance may still hold the preceding command's data up to here, so this has to run
    // before Box() hands it out.
    voiceEvent->Configure(intent);

    const std::string eventText = voiceEvent->ToString();
    const std::string intentText = VoiceEventInstance::DottedName(intentType);
    // The local shared_ptr keeps the instance alive even if a listener replaces the rows during
    // delivery; the mapping pointer is not read after this point.
    if (EntityEventsNonGeneric::TryInvoke(voiceEvent->Box(), target, Entity::Null)) {
        Engine::Log::Info("Invoked " + eventText + " for intent " + intentText, this);
        EntityEvents::Invoke(VoiceEventInvokedEvent{voiceEvent->Box(), queryData}, target, Entity::Null);
        return true;
    }
    Engine::Log::Warning("Tried to invoke Entity Event " + eventText + " for intent '" + intentText + "', but failed.", this);
    EntityEvents::Invoke(UnsuccessfulVoiceEvent{});
    return false;
}

} // namespace Verrin::WildWeave::Voice
