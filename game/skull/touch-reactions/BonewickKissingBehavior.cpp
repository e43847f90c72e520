/*
 * Turns the start and end of a kiss into a mark, sounds, sleep and a spoken reaction. The handler
 * for the added kiss component resets the kiss state and projects the mark; Update then runs the
 * sound loop and the sleep timer while _isKissing holds. The handler for the removed component
 * picks a line by length and place and schedules Comment. The handlers run only while subscribed,
 * which OnEnable and OnDisable arrange, and both share the kiss start time and flags with Update.
 */
#include "game/skull/touch-reactions/BonewickKissingBehavior.h"

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/skull/reactions/ReactionLine.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace WildWeave {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Common::VerrinTime;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;

namespace {
double Now() { return VerrinTime::realtimeSinceStartupAsDouble(); }
} // namespace

// The function-local static registers CopyFields with the engine once, on the first construction;
// later instances skip it.
BonewickKissingBehavior::BonewickKissingBehavior() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickKissingBehavior>(&BonewickKissingBehavior::CopyFields), true);
    (void)registered;
}

// Copies the configured fields. The entity, user info, subscription and kiss state stay out, so a
// copy does not start in the middle of a kiss. A new configurable field must be added here too.
void BonewickKissingBehavior::CopyFields(const BonewickKissingBehavior& from, BonewickKissingBehavior& to) {
    to._quickKissAudio = from._quickKissAudio;
    to._quickKissOnLipsReactionAudio = from._quickKissOnLipsReactionAudio;
    to._kissOnHeadReactionAudio = from._kissOnHeadReactionAudio;
    to._longKissOnLipsReactionAudio = from._longKissOnLipsReactionAudio;
    to._delayBetweenKissesAudio = from._delayBetweenKissesAudio;
    to._reactionDelay = from._reactionDelay;
    to._timeTillSleep = from._timeTillSleep;
    to._decalRenderer = from._decalRenderer;
    to._kissDecal = from._kissDecal;
}

void BonewickKissingBehavior::OnAfterClone(const Engine::ComponentRemap& remap) { _decalRenderer = remap.Map(_decalRenderer.Get()); }

void BonewickKissingBehavior::InjectMembers(Engine::DI::Injector& in) { in.Optional(_userInfo); }

void BonewickKissingBehavior::OnEnable() {
    // A non-null _subscribed means the handlers are already registered, so a second enable cannot
    // register them twice. It also keeps the exact entity that OnDisable must unsubscribe from.
    if (!_subscribed.IsNull() || _entity.IsNull()) return;
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickKissingBehavior::OnKissAdded>(_entity, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickKissingBehavior::OnKissRemoved>(_entity, this, 0);
}

void BonewickKissingBehavior::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickKissingBehavior::OnKissAdded>(_subscribed, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickKissingBehavior::OnKissRemoved>(_subscribed, this);
    _subscribed = Entity::Null;
}

void BonewickKissingBehavior::OnKissAdded(Verrin::Entities::Events::EntityComponentAddedEvent<IsBeingKissedByUserComponent>&) {
    _delayedReaction.Cancel();
    IsBeingKissedByUserComponent kiss;
    _entity.TryGet(kiss, true);
    _lastKissStartTime = Now();
    _isKissing = true;
    _isOnLips = kiss.IsOnLips;
    _reachedSleep = false;
    _waitingForKissAudioToFinish = false;
    // Zero lies in the past, so the first sound is due at once instead of after a drawn pause.
    _timeToPlayNextKissAudio = 0.0;
    PrintMark(kiss);
}

void BonewickKissingBehavior::PrintMark(const IsBeingKissedByUserComponent& kiss) {
    auto* renderer = _decalRenderer.Get();
    Engine::Material* mark = _kissDecal.Get();
    if (renderer == nullptr || mark == nullptr) return;
    Vector3 up = Vector3::up();
    // Taking the head's up keeps the mark upright relative to the kissing face even when the head
    // is tilted; world up serves when no head is available.
    if (_userInfo != nullptr && _userInfo->IsLoaded() && _userInfo->Head() != nullptr) up = _userInfo->Head()->Transform().up();
    const float roll = static_cast<float>(Engine::Random::Range(MinDecalRoll, MaxDecalRoll));
    // Multiplying the roll on the right applies it about the mark's own forward axis, so it spins
    // in place and still faces along the normal.
    const Quaternion rotation = Quaternion::LookRotation(kiss.Normal, up) * Quaternion::AngleAxis(roll, Vector3::forward());
    renderer->Project(mark, kiss.Position, rotation, Vector3(DecalSize, DecalSize, DecalSize));
}

void BonewickKissingBehavior::Update() {
    if (!_isKissing) return;
    // This return also holds back the sleep check below. With _timeTillSleep at 4 and a sound
    // running from 3.5 s to 4.5 s, sleep is requested in the first update after 4.5 s.
    if (_lastKissAudio.IsValid() && _lastKissAudio.IsPlaying()) return;
    const double now = Now();
    if (!_reachedSleep && now - _lastKissStartTime > _timeTillSleep) {
        _reachedSleep = true;
        _entity.WantToAdd<IsSleepingComponent>(Verrin::Entities::ObjectKey(this));
    }
    // Reached in the first update after a sound has ended, so the pause counts from its end: a
    // sound over at 10.0 with 0.3 drawn lets the next one start at 10.3.
    if (_waitingForKissAudioToFinish) {
        _waitingForKissAudioToFinish = false;
        _timeToPlayNextKissAudio = now + Verrin::Common::GetRandom(_delayBetweenKissesAudio);
        return;
    }
    if (now < _timeToPlayNextKissAudio) return;
    if (Verrin::Audio::AudioAsset* sound = _quickKissAudio.Get()) {
        _lastKissAudio = AudioClipComponentExtensions::AsNewEntity(*sound).WithOverrideSpatialBlend(0.0f).Play();
        _waitingForKissAudioToFinish = true;
    }
    EntitySpeechInterruptedEvent interrupted;
    EntityEvents::Invoke(interrupted, _entity, _entity);
}

void BonewickKissingBehavior::OnKissRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<IsBeingKissedByUserComponent>&) {
    if (!_isKissing) return;
    // Measured afresh instead of read from _reachedSleep, which lags while a sound plays: a kiss
    // ending at 4.2 s under a sound begun at 3.8 s is long although sleep was not requested.
    const bool longKiss = Now() - _lastKissStartTime > _timeTillSleep;
    _isKissing = false;
    _waitingForKissAudioToFinish = false;
    // The key must match the one passed to WantToAdd in Update, as it identifies this behavior's
    // request.
    _entity.WantToRemove<IsSleepingComponent>(Verrin::Entities::ObjectKey(this));
    Verrin::Audio::AudioAsset* line = nullptr;
    if (longKiss) line = _isOnLips ? _longKissOnLipsReactionAudio.Get() : _kissOnHeadReactionAudio.Get();
    else line = _isOnLips ? _quickKissOnLipsReactionAudio.Get() : _kissOnHeadReactionAudio.Get();
    _isOnLips = false;
    _delayedReaction.Cancel();
    // The call comes after this method has returned, so it holds handles instead of raw pointers;
    // if the behavior is gone by then, nothing is said.
    const Engine::Handle<BonewickKissingBehavior> self(this);
    const Engine::Handle<Verrin::Audio::AudioAsset> said(line);
    _delayedReaction = Verrin::Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this, [self, said] {
                                                                        if (auto* behavior = self.Get()) behavior->Comment(said.Get());
                                                                    }),
                                                                    Verrin::Common::GetRandom(_reactionDelay));
}

void BonewickKissingBehavior::Comment(Verrin::Audio::AudioAsset* line) {
    // The entity may have been destroyed during the reaction delay.
    if (_entity.IsNull() || _entity.IsDestroyed()) return;
    ReactionLine::Say(_entity, line);
}

} // namespace WildWeave
