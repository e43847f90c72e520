/*
 * Turns the charge found on the hand entity into a whirl, haptics and events on the user's entity,
 * and a throw into a flying tornado. Update polls the charge and passes the result of the
 * threshold test to SetIsPlaying, which acts on changes alone. A throw, a magic clear or a pause
 * bypasses SetIsPlaying: it clears the playing flag itself, drops the whirl without a fade and
 * removes the charge component. The hand entity has to be known before OnEnable, because the throw
 * listener is attached there.
 */
#include "game/magic/tornado/WildWeaveHandTornadoBehavior.h"

#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/HandEntity.h"
#include "game/magic/MagicSpellStartedEvent.h"
#include "game/magic/TornadoChargePositionComponent.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/tornado/HandTornadoEffect.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "engine/scene/ComponentTypes.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

namespace {
void RegisterWildWeaveHandTornadoBehavior() {
    // The static makes the registration run once, on the first construction; the comma expression
    // gives it a value to start from.
    static const bool registered = (Engine::ComponentTypes::Register<WildWeaveHandTornadoBehavior>(&WildWeaveHandTornadoBehavior::CopyFields), true);
    (void)registered;
}
} // namespace

WildWeaveHandTornadoBehavior::WildWeaveHandTornadoBehavior() { RegisterWildWeaveHandTornadoBehavior(); }

// Charge, playing flag, whirl and listener state stay behind, so a copy starts idle and subscribes
// for itself. The services are not copied either; the copy needs its own injection.
void WildWeaveHandTornadoBehavior::CopyFields(const WildWeaveHandTornadoBehavior& from, WildWeaveHandTornadoBehavior& to) {
    to._TornadoPrefab = from._TornadoPrefab;
    to._tornadoHandPrefab = from._tornadoHandPrefab;
    to._minChargeForHandEffect = from._minChargeForHandEffect;
    to._chargeHaptic = from._chargeHaptic;
    to._throwHaptic = from._throwHaptic;
    to._inputSource = from._inputSource;
    to._handEntity = from._handEntity;
}

// The listeners hold a pointer to this object, so they must be gone before it is. After a normal
// disable _listening is already false and the call does nothing.
WildWeaveHandTornadoBehavior::~WildWeaveHandTornadoBehavior() { OnDisable(); }

void WildWeaveHandTornadoBehavior::InjectMembers(Engine::DI::Injector& in) {
    _wildWeave.Inject(in);
    _userEntities.Inject(in);
    in(_userInfo);
    in.Optional(_inputSource);
    // The wrapper gives the hand's entity a type of its own for the lookup. It starts from the
    // current entity, and whatever it holds afterwards is written back.
    HandEntity hand(_handEntity);
    in.Optional(hand);
    _handEntity = hand;
    in.Optional(_pauseManager);
}

// Entity::Null means the user cannot be reached yet; callers test for it before raising an event
// on the result.
Entity WildWeaveHandTornadoBehavior::User() {
    const Verrin::Entities::UserEntities* entities = _userEntities.Get();
    return entities != nullptr ? entities->User : Entity::Null;
}

void WildWeaveHandTornadoBehavior::OnEnable() {
    if (_listening) return;
    _listening = true;
    // SetHand or a new injection can change _handEntity while this is enabled. The copy makes
    // OnDisable unsubscribe from the entity that was subscribed to; a new hand is listened to from
    // the next enable on.
    _listenedHand = _handEntity;
    if (!_listenedHand.IsNull()) Ext::SubscribeTo<&WildWeaveHandTornadoBehavior::OnTornadoThrown>(_listenedHand, this, 0);
    EntityEvents::SubscribeTo<&WildWeaveHandTornadoBehavior::OnClearMagic>(this, 0);
    // Kept for the same reason as the hand: a later injection may replace _pauseManager, and this
    // reference also keeps the old one alive until it is unsubscribed.
    _subscribedPauseManager = _pauseManager;
    if (_subscribedPauseManager != nullptr)
        _subscribedPauseManager->SubscribePauseStateChangedEvent(
            Verrin::WildWeave::PauseStateChangedEventHandler::From<&WildWeaveHandTornadoBehavior::OnPauseStateChanged>(this));
}

void WildWeaveHandTornadoBehavior::OnDisable() {
    if (!_listening) return;
    _listening = false;
    if (!_listenedHand.IsNull()) Ext::UnsubscribeFrom<&WildWeaveHandTornadoBehavior::OnTornadoThrown>(_listenedHand, this);
    _listenedHand = Entity::Null;
    EntityEvents::UnsubscribeFrom<&WildWeaveHandTornadoBehavior::OnClearMagic>(this);
    if (_subscribedPauseManager != nullptr)
        _subscribedPauseManager->UnsubscribePauseStateChangedEvent(
            Verrin::WildWeave::PauseStateChangedEventHandler::From<&WildWeaveHandTornadoBehavior::OnPauseStateChanged>(this));
    _subscribedPauseManager.reset();
}

void WildWeaveHandTornadoBehavior::Update() {
    if (_handEntity.IsNull()) return;
    TornadoChargePositionComponent charge;
    if (!_handEntity.TryGet(charge)) return;
    // Stored before the headset test, so Charge() follows the component on the flat screen too.
    _charge = charge.TornadoCharge;
    if (!IsVR()) return;
    // With the default threshold, a charge of 0.25 shows nothing and 0.26 starts the whirl.
    SetIsPlaying(_charge > _minChargeForHandEffect);
    // Playing does not imply a whirl: without a whirl prefab the flag is set but there is no
    // entity to feed.
    if (!_isPlaying || _tornadoHandEffect.IsNull()) return;
    const TornadoChargePositionComponent::Input& placement = charge.TornadoInput;
    // Written every frame because the whirl eases in response to changes of its Input. At dt 0.02
    // and a position speed of 5, one change moves it a tenth of the remaining way.
    _tornadoHandEffect.Set(HandTornadoEffect::Input{placement.Position, placement.Axis, placement.Radius, placement.Speed});
}

void WildWeaveHandTornadoBehavior::SetIsPlaying(bool isPlaying) {
    // Update calls this every frame; without this test each frame above the threshold would spawn
    // another whirl and raise the start event again.
    if (_isPlaying == isPlaying) return;
    _isPlaying = isPlaying;
    if (isPlaying) {
        if (_tornadoHandPrefab) {
            Engine::SceneObject* rig = _userInfo != nullptr ? _userInfo->GameObject() : nullptr;
            _tornadoHandEffect = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_tornadoHandPrefab)
                                     .WithPosition(transform().position())
                                     .WithLocalScale(UserScale())
                                     .WithParent(rig != nullptr ? &rig->transform() : nullptr)
                                     .SpawnedBy(_handEntity);
        }
        // Haptic and start event do not depend on the prefab, so they also come when no whirl was
        // spawned.
        if (Verrin::Input::IHapticAction* haptic = _chargeHaptic.Get()) haptic->Execute(_inputSource);
        if (!User().IsNull()) User().Event(MagicSpellStartedEvent{}).Invoke();
        return;
    }
    RemoveHandEffect(WhirlFadeOut);
    if (Verrin::Input::IHapticAction* haptic = _chargeHaptic.Get()) haptic->Stop(_inputSource);
}

void WildWeaveHandTornadoBehavior::RemoveHandEffect(float delay) {
    if (!IsVR()) return;
    const Entity whirl = _tornadoHandEffect;
    // Forgotten before the delay runs out, so a charge that rises again during the fade spawns a
    // new whirl while the old one finishes by itself.
    _tornadoHandEffect = Entity::Null;
    Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(whirl);
    if (object == nullptr) return;
    // With no new particles, those already in the air can live out the delay instead of vanishing
    // together.
    if (auto* effect = object->GetComponent<HandTornadoEffect>())
        if (Engine::ParticleSystem* particles = effect->WhirlParticles()) particles->emission().rateOverTime = 0.0f;
    whirl.DelayedDestroy(delay, true);
}

void WildWeaveHandTornadoBehavior::ThrowTornado(const Verrin::Common::RayData& velocity) {
    const Entity user = User();
    // Raised before the prefab test: listeners learn of the cast even when there is nothing to
    // spawn.
    if (!user.IsNull()) user.Event(WildWeaveCastEvent{WildWeavePower::Tornado}).Invoke();
    if (!_TornadoPrefab) return;
    const Engine::Vector3 direction = velocity.Direction.AsVector3();
    // A zero vector gives no direction to look along, so the tornado then keeps the identity
    // rotation. The direction is not normalised: its length is passed on as the spawn speed.
    const Engine::Quaternion rotation =
        direction.sqrMagnitude() > 0.0f ? Engine::Quaternion::LookRotation(direction) : Engine::Quaternion::identity();
    const Entity tornado = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_TornadoPrefab)
                               .WithPosition(velocity.Origin.AsVector3())
                               .WithRotation(rotation)
                               .WithLocalScale(UserScale())
                               .WithVelocity(direction)
                               .SpawnedBy(user);
    tornado.DelayedDestroy(TornadoLifetime, true);
}

void WildWeaveHandTornadoBehavior::OnTornadoThrown(TornadoThrownEvent& thrown) {
    ThrowTornado(thrown.Velocity);
    // The charge haptic is started in SetIsPlaying, which Update does not reach on the flat
    // screen, so it may not be running here.
    if (Verrin::Input::IHapticAction* haptic = _chargeHaptic.Get())
        if (haptic->IsExecuting(_inputSource)) haptic->Stop(_inputSource);
    if (Verrin::Input::IHapticAction* haptic = _throwHaptic.Get()) haptic->Execute(_inputSource);
    // Cleared by hand because removing the component makes Update return before SetIsPlaying. If
    // the flag stayed true, the next charge would look like no change and no whirl would appear.
    // Calling SetIsPlaying(false) instead would start the slow fade.
    _isPlaying = false;
    if (WildWeaveBehavior* wildWeave = _wildWeave.Get()) wildWeave->ClearSimulatedParticles();
    RemoveHandEffect(0.0f);
    _handEntity.Remove<TornadoChargePositionComponent>();
}

void WildWeaveHandTornadoBehavior::ResetTornado() {
    _charge = 0.0f;
    // Needed for the same reason as after a throw: once the component is gone, Update no longer
    // gets as far as clearing it.
    _isPlaying = false;
    RemoveHandEffect(0.0f);
    if (!_handEntity.IsNull()) _handEntity.Remove<TornadoChargePositionComponent>();
}

void WildWeaveHandTornadoBehavior::OnClearMagic(ClearMagicEvent&) { ResetTornado(); }

void WildWeaveHandTornadoBehavior::OnPauseStateChanged(bool isPaused) {
    if (isPaused) ResetTornado();
}

} // namespace WildWeave
