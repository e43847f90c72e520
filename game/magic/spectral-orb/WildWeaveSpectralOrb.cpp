/*
 * Turns hand throws, desktop throws and spoken commands into orbs. All three listeners end in
 * Throw, but only the hand path checks cooldown, particle count and gesture; a spoken command also
 * sets _hasVoiceActivated, which lets a later hand throw do without the gesture. Subscribe and
 * Unsubscribe are paired through _listening, and OnEnable adds one gesture graph instance per
 * hand, which OnDisable destroys.
 */
#include "game/magic/spectral-orb/WildWeaveSpectralOrb.h"

#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/scene/Time.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/charge/ChargedSpell.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/scene/user/UserHeadExtensions.h"

namespace WildWeave {

using Verrin::Common::Hand;
using Verrin::Common::RayData;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Input::InputSource;
using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

namespace {

// The finite test is needed beside the comparison because NaN < 0 is false and would slip through.
// Callers assign the result, so a throw leaves the old value in place.
float CheckedNonNegative(float value, const char* name) {
    if (!std::isfinite(value) || value < 0.0f)
        throw Engine::ArgumentOutOfRangeException(name, std::string("The spectral orb's ") + name +
                                                            " is a finite value of at least 0 (got " +
                                                            std::to_string(value) + ").");
    return value;
}

} // namespace

// An engine reset frees the component without its disable callback: the listeners must go then; the
// instances let go of their clones themselves.
WildWeaveSpectralOrb::~WildWeaveSpectralOrb() { Unsubscribe(); }

// Editor data -------------------------------------------------------------------------------------

void WildWeaveSpectralOrb::SetForceMultiplier(float multiplier) {
    _forceMultiplier = CheckedNonNegative(multiplier, "force multiplier");
}
void WildWeaveSpectralOrb::SetThrowCooldown(float seconds) {
    _throwCooldown = CheckedNonNegative(seconds, "throw cooldown");
}
void WildWeaveSpectralOrb::SetMinParticleCount(int32_t count) {
    if (count < 0)
        throw Engine::ArgumentOutOfRangeException(
            "count", "The spectral orb needs no negative number of particles (got " + std::to_string(count) + ").");
    _minParticleCount = count;
}

// The listeners' order is fixed when they subscribe, so a new one takes a new subscription.
void WildWeaveSpectralOrb::SetThrowOrder(int32_t order) {
    if (order == _throwOrder) return;
    // Saved beforehand because Unsubscribe clears _listening. An orb that was not listening just
    // stores the order for its next Subscribe.
    const bool listening = _listening;
    if (listening) Unsubscribe();
    _throwOrder = order;
    if (listening) Subscribe();
}

// Lifecycle ---------------------------------------------------------------------------------------

void WildWeaveSpectralOrb::OnEnable() {
    // Without the user entities nothing starts, and the next enable tries again.
    if (_listening || _userEntities == nullptr) return;
    Subscribe();
    Verrin::Gestures::BehaviorGraph* graph = _behaviorGraph.Get();
    // With no graph the listeners stay active, but a hand throw then needs a spoken command first,
    // as there is no gesture to detect.
    if (graph == nullptr) return;
    // Each hand has an instance with its own Hand property, so the two gestures are followed
    // separately.
    _behaviorGraphInstanceLeft = graph->CreateInstance();
    _behaviorGraphInstanceLeft.SetProperty("Hand", Hand::Left);
    _behaviorGraphInstanceRight = graph->CreateInstance();
    _behaviorGraphInstanceRight.SetProperty("Hand", Hand::Right);
}

void WildWeaveSpectralOrb::OnDisable() {
    Unsubscribe();
    DestroyInstances();
}

void WildWeaveSpectralOrb::DestroyInstances() {
    for (Verrin::Gestures::BehaviorGraphInstance* instance : {&_behaviorGraphInstanceLeft, &_behaviorGraphInstanceRight}) {
        // Skips instances that were never created. Resetting them afterwards makes a repeated call
        // harmless and lets GestureInstance report an invalid gesture.
        if (instance->IsValid()) instance->Destroy();
        *instance = Verrin::Gestures::BehaviorGraphInstance();
    }
}

void WildWeaveSpectralOrb::Subscribe() {
    if (_listening || _userEntities == nullptr) return;
    _listening = true;
    // Kept so that Unsubscribe addresses the same entity even if _userEntities->User has changed
    // since.
    _listeningEntity = _userEntities->User;
    Ext::SubscribeTo<&WildWeaveSpectralOrb::OnThrown>(_listeningEntity, this, _throwOrder);
    Ext::SubscribeTo<&WildWeaveSpectralOrb::OnDesktopThrown>(_listeningEntity, this, _throwOrder);
    // The voice listener has a fixed order of 0; _throwOrder governs only the two throw listeners.
    EntityEvents::SubscribeTo<&WildWeaveSpectralOrb::OnPowerVoiceEvent>(this, 0);
    ListenToPause();
}

void WildWeaveSpectralOrb::Unsubscribe() {
    // Makes repeated calls harmless, as when the destructor follows OnDisable.
    if (!_listening) return;
    _listening = false;
    Ext::UnsubscribeFrom<&WildWeaveSpectralOrb::OnThrown>(_listeningEntity, this);
    Ext::UnsubscribeFrom<&WildWeaveSpectralOrb::OnDesktopThrown>(_listeningEntity, this);
    EntityEvents::UnsubscribeFrom<&WildWeaveSpectralOrb::OnPowerVoiceEvent>(this);
    StopListeningToPause();
}

// Casting -----------------------------------------------------------------------------------------

void WildWeaveSpectralOrb::Throw(const RayData& ray) {
    const Entity user = User();
    // Raised for each cast, even when no orb prefab is set and only the sounds play.
    user.Event(WildWeaveCastEvent{WildWeavePower::SpectralOrb}).Invoke();
    const Engine::Vector3 origin = ray.Origin.AsVector3();
    if (_bouncyCastPrefab) {
        const Entity orb = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_bouncyCastPrefab)
                               .WithPosition(origin)
                               .WithLocalScale(IsVR() ? _userInfo->Scale() : 1.0f)
                               .WithVelocity(ray.Direction.AsVector3() * _forceMultiplier)
                               .SpawnedBy(user);
        orb.DelayedDestroy(OrbLifetime, true);
    }
    PlayAt(_throwAudios.Get(), origin);
    PlayAt(_throwAudioExtra.Get(), origin);
}

// Listeners ---------------------------------------------------------------------------------------

void WildWeaveSpectralOrb::OnThrown(MagicThrownEvent& thrown) {
    // Other throw types are left unconsumed for other listeners.
    if (thrown.ThrowType != MagicThrowType::RightHand && thrown.ThrowType != MagicThrowType::LeftHand) return;
    const Hand hand = thrown.ThrowType == MagicThrowType::LeftHand ? Hand::Left : Hand::Right;
    // A reference, so the write further down reaches the timestamp of the hand that threw. With a
    // cooldown of 0.5, a left throw at 10.0 blocks the left hand until 10.5, when it may throw
    // again; the right hand is not held up.
    double& nextValid = hand == Hand::Left ? _nextValidThrowTimestampLeft : _nextValidThrowTimestampRight;
    const double now = Engine::Time::timeAsDouble();
    if (now < nextValid) return;

    WildWeaveBehavior* wildWeave = _wildWeave.Get();
    if (wildWeave == nullptr || _userHistory == nullptr) return;
    const int32_t particles = wildWeave->GetParticlesCount();
    // Applies to spoken activation too: voice replaces the gesture, not the particles. Like the
    // other early returns, it leaves cooldown, particles and event untouched.
    if (particles < _minParticleCount) return;
    Verrin::Gestures::BehaviorGraphInstance& gesture = GestureInstance(hand);
    if (!_hasVoiceActivated && !(gesture.IsValid() && ChargedSpell::IsGestureDetected(particles, _minParticleCount, &gesture,
                                                                                      _userHistory->GetFrame(0.0f))))
        return;

    nextValid = now + _throwCooldown;
    Throw(thrown.Velocity);
    if (Verrin::Input::IHapticAction* haptic = _throwHaptic.Get())
        haptic->Execute(hand == Hand::Left ? InputSource::LeftHand : InputSource::RightHand);
    // Clearing the particles makes the next throw gather its own.
    wildWeave->ClearSimulatedParticles();
    // One spoken command covers one hand throw, and is used up even if the gesture would have
    // sufficed.
    _hasVoiceActivated = false;
    // Reached only by an accepted throw, so a refused one remains available to other listeners.
    EntityEvents::Consume(thrown);
}

void WildWeaveSpectralOrb::OnDesktopThrown(DesktopMagicThrownEvent& thrown) {
    // The desktop event already says whether the throw succeeded, so cooldown, particles and
    // gesture are not consulted here.
    if (thrown.SpellType != WildWeavePower::SpectralOrb || !thrown.WasThrowSuccessful) return;
    Throw(thrown.Velocity);
}

// A spoken command throws along the gaze at once, without checking or starting a cooldown. The
// start point is lowered by VoiceOriginDrop from the gaze origin.
void WildWeaveSpectralOrb::OnPowerVoiceEvent(WWPowerVoiceEvent& voiceEvent) {
    if (!ChargedSpell::IsNamedByVoice(voiceEvent, WildWeavePower::SpectralOrb)) return;
    RayData gaze;
    const Verrin::Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    if (head != nullptr && Verrin::Scene::User::UserHeadExtensions::TryGetGazeRay(*head, gaze))
        Throw(RayData(gaze.Origin.AsVector3() - Engine::Vector3::up() * VoiceOriginDrop, gaze.Direction.AsVector3()));
    // Set even when no head or gaze ray was available; the command then casts nothing itself but
    // still readies the next hand throw.
    _hasVoiceActivated = true;
}

// Like the charged spells' charge, a spoken orb does not outlast a pause.
void WildWeaveSpectralOrb::OnPauseStateChanged(bool isPaused) {
    if (isPaused) _hasVoiceActivated = false;
}

} // namespace WildWeave
