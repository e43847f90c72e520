/*
 * Switches voice use on and off as the ring is put on, taken off or the user's consent changes.
 * Awake finds the entity, and OnEnable needs it to subscribe to the wearable events. Both OnPutOn
 * and a change of consent can lead to Initialize, which lifts the voice blocker from the user and
 * announces the ring; OnTakenOff puts the blocker back. _isBeingWorn and _hasInitialized are kept
 * per ring, while the effects flag is shared by all rings.
 */
#include "game/scavenger/RingOfVoice.h"

#include "engine/core/EngineState.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/scavenger/RingPutOnEvent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/speech/VoiceUserComponents.h"

namespace Scavenger_Update {

namespace {
struct RingOfVoiceStaticState {
    // True at the start and after a ring is taken off, false once a ring has initialised.
    bool shouldPlayEffects = true;
};

RingOfVoiceStaticState& RingOfVoiceStatics() {
    return Engine::EngineState::Get<RingOfVoiceStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

bool RingOfVoice::ShouldPlayEffects() noexcept { return RingOfVoiceStatics().shouldPlayEffects; }

void RingOfVoice::SetShouldPlayEffects(bool value) noexcept { RingOfVoiceStatics().shouldPlayEffects = value; }

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;

namespace {
void RegisterCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<RingOfVoice>(&RingOfVoice::CopyFields), true);
    (void)registered;
}
using ConsentHandler = Engine::Delegate<void(bool)>;
} // namespace

RingOfVoice::RingOfVoice() { RegisterCopy(); }

// Nothing is copied: worn, initialised and subscribed state belongs to one ring, and a copy gets
// its references by injection.
void RingOfVoice::CopyFields(const RingOfVoice&, RingOfVoice&) {}

void RingOfVoice::InjectMembers(Engine::DI::Injector& in) {
    // Each reference may be missing, so the methods below test it before use.
    in.Optional(_saveData);
    in.Optional(_micSaveData);
    in.Optional(_microphoneSettingsSessionSaveData);
    in.Optional(_userEntity);
}

void RingOfVoice::SetReferences(std::shared_ptr<Verrin::WildWeave::Save::VoiceDisclaimerSaveData> saveData,
                                std::shared_ptr<Verrin::WildWeave::Save::MicSaveData> micSaveData,
                                std::shared_ptr<Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData> session,
                                Entity userEntity) {
    _saveData = std::move(saveData);
    _micSaveData = std::move(micSaveData);
    _microphoneSettingsSessionSaveData = std::move(session);
    _userEntity = userEntity;
}

RingOfVoice* RingOfVoice::Of(Entity entity) {
    Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(entity);
    return object != nullptr ? object->GetComponent<RingOfVoice>() : nullptr;
}

void RingOfVoice::Awake() { Verrin::Entities::TryGetEntity(sceneObject(), _entity); }

void RingOfVoice::OnEnable() {
    // An object without an entity never subscribes, and OnDisable then returns early as well.
    if (_subscribed || _entity.IsNull()) return;
    _subscribed = true;
    EntityEventListenerDelegateExtensions::SubscribeToSource<&RingOfVoice::OnPutOn>(_entity, this, 11);
    EntityEventListenerDelegateExtensions::SubscribeToSource<&RingOfVoice::OnTakenOff>(_entity, this, -10);
    // Save data handed over after this point is not listened to until the next enable.
    if (_saveData != nullptr)
        _saveData->OnUserConsentedChangedEvent.Add(ConsentHandler::From<&RingOfVoice::OnUserConsentedChanged>(this));
}

void RingOfVoice::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    EntityEventListenerDelegateExtensions::UnsubscribeFromSource<&RingOfVoice::OnPutOn>(_entity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFromSource<&RingOfVoice::OnTakenOff>(_entity, this);
    if (_saveData != nullptr)
        _saveData->OnUserConsentedChangedEvent.Remove(ConsentHandler::From<&RingOfVoice::OnUserConsentedChanged>(this));
}

void RingOfVoice::OnPutOn(::WildWeave::WearablePutOnEvent&) {
    _isBeingWorn = true;
    // Recorded before the permission tests, so a ring worn without consent counts as equipped too.
    if (_micSaveData != nullptr) _micSaveData->SetRingOfVoiceWasEquipped(true);
    const bool microphoneAllowed =
        _microphoneSettingsSessionSaveData != nullptr && _microphoneSettingsSessionSaveData->MicrophoneCanBeUsed();
    // Missing session data counts as microphone not allowed. If consent is what is lacking, the
    // ring stays worn but uninitialised, and OnUserConsentedChanged can finish the job later.
    if (microphoneAllowed && _saveData != nullptr && _saveData->UserConsented()) Initialize();
}

void RingOfVoice::OnTakenOff(::WildWeave::WearableTakenOffEvent& entityEvent) {
    _isBeingWorn = false;
    _hasInitialized = false;
    RingOfVoiceStatics().shouldPlayEffects = true;
    // A forced removal keeps the record. Put on gives true, forced off leaves true, and only an
    // unforced removal gives false.
    if (!entityEvent.WasForced && _micSaveData != nullptr) _micSaveData->SetRingOfVoiceWasEquipped(false);
    // A ring that never initialised did not remove the blocker, so it may still be there; hence
    // TryAdd.
    if (!_userEntity.IsNull()) _userEntity.TryAdd<Verrin::Speech::VoiceMagicBlockerComponent>();
}

void RingOfVoice::OnUserConsentedChanged(bool consented) {
    if (consented && !_hasInitialized) {
        Initialize();
        return;
    }
    // Withdrawn consent clears the flag, so for a worn ring the sequence true, false, true runs
    // Initialize twice and raises RingPutOnEvent twice.
    _hasInitialized = false;
}

void RingOfVoice::Initialize() {
    // Consent can arrive while the ring is off. The flag then stays false and the next OnPutOn
    // does the work.
    if (!_isBeingWorn) return;
    _hasInitialized = true;
    RingOfVoiceStatics().shouldPlayEffects = false;
    if (!_userEntity.IsNull()) _userEntity.Remove<Verrin::Speech::VoiceMagicBlockerComponent>();
    // Raised last, so listeners find the effects flag cleared and the blocker already removed.
    EntityEvents::Invoke(RingPutOnEvent{});
}

} // namespace Scavenger_Update
