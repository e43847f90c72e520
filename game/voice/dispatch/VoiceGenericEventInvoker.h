#pragma once
// Turns an intent into the voice event that does the work. While enabled it takes UserUtteredIntentEvent
// and UserGesturedIntentEvent in the During band at order 0 and consumes them when it invoked an event.
//
// The table maps each intent type (by stored name) to one event instance, reused and reconfigured for
// every command. It is built on creation (and again when set later): a name that resolves to no intent
// type, or a row without event, is left out; a second row of a type already mapped is logged and left
// out, and the rows after it still count.
//
// FindIntentAndTryInvoke: no row for the intent's exact type answers false silently (small talk goes
// on to the skull). A spoken magic command while the user's VoiceMagicBlockerComponent is present and
// enabled raises VoiceMagicBlockedEvent and answers false (gestured intents are never blocked). Else
// the target is what the finder on the same object chooses (the null entity for a row that targets no
// entity, or when there is no finder), the event is configured from the intent and raised on the
// target with no source. Delivered (its type is one the event system dispatches by run-time type):
// "Invoked {event} for intent {intent}" is logged, VoiceEventInvokedEvent is raised on the target,
// true. Not delivered: "Tried to invoke Entity Event {event} for intent '{intent}', but failed." and
// the global UnsuccessfulVoiceEvent, false. Main thread only.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/voice/dispatch/EventMapping.h"
#include "game/voice/dispatch/UserGesturedIntentEvent.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"
#include "packages/entities/hierarchy/UserEntities.h"

namespace Verrin::WildWeave::Voice {

class VoiceGenericEventInvoker : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t Order = 0;

    void InjectMembers(Engine::DI::Injector& in) override { in(_userEntities); }
    void SetServices(std::shared_ptr<::Verrin::Entities::UserEntities> userEntities) { _userEntities = std::move(userEntities); }

    // Editor data: the rows in order. The table is built on creation, and again when set later.
    void SetEventMappings(std::vector<EventMapping> eventMappings);
    const std::vector<EventMapping>& EventMappings() const noexcept { return _eventMappings; }
    // The row of an intent type, or null.
    const EventMapping* FindMapping(Engine::TypeId intentType) const;

    bool FindIntentAndTryInvoke(const std::shared_ptr<::Verrin::Intents::Intent>& intent, bool intentWasSpoken);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildMappingTable();
    void OnUserUtteredIntent(UserUtteredIntentEvent& entityEvent);
    void OnUserGesturedIntent(UserGesturedIntentEvent& entityEvent);

    Engine::Handle<VoiceTargetObjectFinder> _targetObjectFinder;
    std::vector<EventMapping> _eventMappings;
    std::shared_ptr<::Verrin::Entities::UserEntities> _userEntities;
    // Indices into _eventMappings.
    std::unordered_map<Engine::TypeId, std::size_t> _eventMappingMap;
    bool _awake = false;
};

} // namespace Verrin::WildWeave::Voice
