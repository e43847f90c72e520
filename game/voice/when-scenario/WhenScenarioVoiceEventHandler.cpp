/*
 * Lets a player bind a spoken command to a finger snap or a clap and replays it when the gesture
 * is seen. An uttered intent carrying a WhenScenarioComponent is stored in the session's
 * ScenarioActions under its gesture type. Each frame, once the cooldown has run out, the gesture
 * graphs are evaluated against the user's history. A clap replays its binding directly, while a
 * snap goes out as an entity event that this class also handles.
 */
#include "game/voice/when-scenario/WhenScenarioVoiceEventHandler.h"

#include "engine/scene/Time.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/dispatch/UserGesturedIntentEvent.h"
#include "game/voice/dispatch/VoiceMagicBlockedEvent.h"
#include "game/voice/intents/CatalogueTypes.h"
#include "game/voice/intents/MakeThisIntents.h"
#include "game/voice/intents/RootIntents.h"
#include "game/voice/when-scenario/WhenScenarioUsedEvent.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/gestures/BehaviorGraphExtensions.h"
#include "packages/speech/VoiceUserComponents.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEvents;
using ::Verrin::Gestures::BehaviorGraphExtensions;
using Intents::WhenScenarioType;

namespace {

// Builds a default command that acts on "this", so it needs no spoken target.
template <class TIntent>
std::shared_ptr<::Verrin::Intents::Intent> ThisCommand() {
    auto intent = std::make_shared<TIntent>();
    intent->Set(Intents::DemonstrativeComponent{Intents::Demonstrative::This});
    return intent;
}

} // namespace

// Covers destruction without a prior OnDisable, as the registrations hold a pointer to this
// object; after OnDisable it does nothing.
WhenScenarioVoiceEventHandler::~WhenScenarioVoiceEventHandler() { StopListening(); }

void WhenScenarioVoiceEventHandler::InjectMembers(Engine::DI::Injector& in) {
    in(_userHistory);
    in(_userEntities);
    in(_sessionData);
}

void WhenScenarioVoiceEventHandler::Awake() {
    if (_sessionData == nullptr) return;
    // The defaults are read back by type, so the intent types must be known.
    Intents::RegisterCatalogueTypes();
    // try_emplace leaves an existing entry alone, so a command already bound in this session
    // survives another Awake.
    _sessionData->ScenarioActions.try_emplace(WhenScenarioType::Snap, ThisCommand<Intents::MakeMoveIntent>());
    _sessionData->ScenarioActions.try_emplace(WhenScenarioType::Clap, ThisCommand<Intents::MakeJumpIntent>());
}

void WhenScenarioVoiceEventHandler::OnEnable() {
    // The flag keeps a repeated enable from registering the handlers twice.
    if (!_listening) {
        _listening = true;
        EntityEvents::Implement<&WhenScenarioVoiceEventHandler::OnUserUtteredIntentEvent>(this, UtteredIntentOrder);
        EntityEvents::Implement<&WhenScenarioVoiceEventHandler::OnEntityPerformedSnappedEvent>(this, SnapOrder);
    }
    if (const ::Verrin::Gestures::BehaviorGraph* snapping = _snappingBehavior.Get();
        snapping != nullptr && snapping->GraphAsset() != nullptr) {
        // Each hand gets its own instance because the hand is set as a property on it.
        _leftSnapping = snapping->CreateInstance();
        _leftSnapping.SetProperty(::Verrin::Common::Hand::Left);
        _rightSnapping = snapping->CreateInstance();
        _rightSnapping.SetProperty(::Verrin::Common::Hand::Right);
    }
}

void WhenScenarioVoiceEventHandler::OnDisable() {
    StopListening();
    // Each instance takes its clone of the graph with it.
    _leftSnapping = {};
    _rightSnapping = {};
}

void WhenScenarioVoiceEventHandler::StopListening() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::Unimplement<&WhenScenarioVoiceEventHandler::OnUserUtteredIntentEvent>(this);
    EntityEvents::Unimplement<&WhenScenarioVoiceEventHandler::OnEntityPerformedSnappedEvent>(this);
}

void WhenScenarioVoiceEventHandler::Update() {
    // Unscaled time keeps the wait independent of time scale. The frame that ends the wait still
    // returns: with 0.5 left and frames of 0.2, the timer goes to 0.3, 0.1 and -0.1, and detection
    // resumes on the fourth frame.
    if (_cooldownTimer > 0.0f) {
        _cooldownTimer -= Engine::Time::unscaledDeltaTime();
        return;
    }
    DetectSnapping();
    DetectClapping();
}

void WhenScenarioVoiceEventHandler::DetectSnapping() {
    if (::Verrin::Common::VerrinTime::IsPaused() || _userHistory == nullptr) return;
    Entity hand;
    // Left is tried first, so if both hands match in one frame, only the left snap is raised.
    if (_leftSnapping.IsValid() && BehaviorGraphExtensions::Evaluate(_leftSnapping, *_userHistory))
        hand = _userEntities != nullptr ? _userEntities->LeftHand : Entity::Null;
    else if (_rightSnapping.IsValid() && BehaviorGraphExtensions::Evaluate(_rightSnapping, *_userHistory))
        hand = _userEntities != nullptr ? _userEntities->RightHand : Entity::Null;
    else
        return;
    _cooldownTimer = _cooldown;
    ::WildWeave::EntityPerformedSnapEvent snap;
    // The replay happens in OnEntityPerformedSnappedEvent, reached through this event, so the
    // binding is not looked up here.
    EntityEvents::Invoke(snap, hand, Entity::Null);
}

void WhenScenarioVoiceEventHandler::DetectClapping() {
    if (::Verrin::Common::VerrinTime::IsPaused() || _userHistory == nullptr) return;
    ::Verrin::Gestures::BehaviorGraph* clapping = _clappingBehavior.Get();
    if (clapping == nullptr || !BehaviorGraphExtensions::Evaluate(*clapping, *_userHistory)) return;
    _cooldownTimer = _cooldown;
    Replay(WhenScenarioType::Clap);
}

void WhenScenarioVoiceEventHandler::Replay(WhenScenarioType type) {
    if (_sessionData == nullptr) return;
    const auto binding = _sessionData->ScenarioActions.find(type);
    // A gesture with no binding, or a null one, is ignored, though its cooldown has already
    // started.
    if (binding == _sessionData->ScenarioActions.end() || binding->second == nullptr) return;
    // Sent as a gestured intent, not an uttered one, so it does not come back into
    // OnUserUtteredIntentEvent.
    EntityEvents::Invoke(UserGesturedIntentEvent{binding->second});
}

void WhenScenarioVoiceEventHandler::OnEntityPerformedSnappedEvent(::WildWeave::EntityPerformedSnapEvent&, Entity, Entity) {
    Replay(WhenScenarioType::Snap);
    EntityEvents::ConsumeEvent();
}

void WhenScenarioVoiceEventHandler::OnUserUtteredIntentEvent(UserUtteredIntentEvent& uttered) {
    if (uttered.Intent == nullptr) return;
    Intents::WhenScenarioComponent when;
    // Commands without a gesture condition are left unconsumed for other handlers.
    if (!uttered.Intent->TryGet(when)) return;
    // Consumed before the blocker check, so a blocked binding is not carried out as an ordinary
    // command either.
    EntityEvents::ConsumeEvent();
    const Entity user = _userEntities != nullptr ? _userEntities->User : Entity::Null;
    if (!user.IsNull() && user.Has<::Verrin::Speech::VoiceMagicBlockerComponent>()) {
        EntityEvents::Invoke(VoiceMagicBlockedEvent{});
        return;
    }
    // The condition is stripped before storing, so the replayed intent is the bare command. A
    // later binding for the same gesture replaces the earlier one.
    uttered.Intent->Remove<Intents::WhenScenarioComponent>();
    if (_sessionData != nullptr) _sessionData->ScenarioActions[when.Type] = uttered.Intent;
    EntityEvents::Invoke(SuccessfulVoiceEvent{});
    EntityEvents::Invoke(WhenScenarioUsedEvent{});
}

} // namespace Verrin::WildWeave::Voice
