/*
 * Turns one hand's grab button into TelekinesisGrabbedComponent marks on hovering objects, each
 * mark carrying the input source of the hand that holds the object. A press takes objects through
 * a cone query. A thrown particle takes one through two events in a row: the hit stores the
 * throwing hand in _handHit, then the hover mark's change reads it. No list of held objects lasts
 * between events: release searches the registry for marks with its own source. Both ways of taking
 * sample the hand before they set the mark, and that order must stay.
 */
#include "game/magic/telekinesis/TelekinesisGrabHandler.h"

#include <vector>

#include "engine/base/TypeId.h"
#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentTypes.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/concepts/components/IsBeingInteractedWithComponent.h"
#include "game/magic/HandThrownByComponent.h"
#include "game/magic/TelekinesisGrabbedComponent.h"
#include "game/magic/TelekinesisHoverDurationComponent.h"
#include "game/magic/TelekinesisVelocityComponent.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "packages/common/physics/VerrinPhysics.h"
#include "packages/common/transforms/TransformUtil.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/contracts/InputActions.h"
#include "packages/scene/user/UserHeadExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::ObjectKey;
using Verrin::Entities::Components::EntityComponentsRegistry;
using Verrin::Entities::Events::EntityComponentAddedEvent;
using Verrin::Entities::Events::EntityComponentRemovedEvent;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Input::InputSource;

namespace {

// The one owner of the marks telekinesis asks for, whichever hand asks.
ObjectKey OwnerKey() { return ObjectKey(Engine::TypeId::Of<TelekinesisGrabHandler>()); }

using GrabbedAdded = EntityComponentAddedEvent<TelekinesisGrabbedComponent>;
using GrabbedRemoved = EntityComponentRemovedEvent<TelekinesisGrabbedComponent>;

// Neither function knows which hand is involved, so an object that passes from one hand to the
// other keeps a single request under the shared key.
void OnGrabbedAdded(GrabbedAdded&, Entity entity) { entity.WantToAdd<IsBeingInteractedWithComponent>(OwnerKey()); }
void OnGrabbedRemoved(GrabbedRemoved&, Entity entity) { entity.WantToRemove<IsBeingInteractedWithComponent>(OwnerKey()); }

// Kept as constants so that unsubscribing names the same delegates that were subscribed.
const auto AddedHandler = Engine::Delegate<void(GrabbedAdded&, Entity)>::From(&OnGrabbedAdded);
const auto RemovedHandler = Engine::Delegate<void(GrabbedRemoved&, Entity)>::From(&OnGrabbedRemoved);

bool AnyEnabled(Verrin::Entities::Components::EntityComponentIterator entities) { return entities.Any(); }

} // namespace

TelekinesisGrabHandler::TelekinesisGrabHandler() {
    // A function-local static runs its initializer once, so the type is registered by the first
    // instance and later ones skip it. The comma expression gives true whatever Register returns.
    static const bool registered =
        (Engine::ComponentTypes::Register<TelekinesisGrabHandler>(&TelekinesisGrabHandler::CopyFields), true);
    (void)registered;
}

// OnDisable returns at once if the component was already disabled, so nothing is unsubscribed
// twice.
TelekinesisGrabHandler::~TelekinesisGrabHandler() { OnDisable(); }

// Settings only: the injected members, _handHit and the subscription state stay the target's own,
// because they belong to one particular hand.
void TelekinesisGrabHandler::CopyFields(const TelekinesisGrabHandler& from, TelekinesisGrabHandler& to) {
    to._maxAngleDifferenceBetweenHandAndShoulder = from._maxAngleDifferenceBetweenHandAndShoulder;
    to._coneCastDistance = from._coneCastDistance;
    to._coneCastAngle = from._coneCastAngle;
    to._coneCastLayerMask = from._coneCastLayerMask;
    to._onGrabHaptic = from._onGrabHaptic;
}

void TelekinesisGrabHandler::OnInitialize() {
    // Taking the handlers off first keeps a repeated call from subscribing them twice.
    EntityEvents::UnsubscribeFrom<GrabbedAdded>(AddedHandler);
    EntityEvents::UnsubscribeFrom<GrabbedRemoved>(RemovedHandler);
    EntityEvents::SubscribeTo<GrabbedAdded>(AddedHandler, 0);
    EntityEvents::SubscribeTo<GrabbedRemoved>(RemovedHandler, 0);
}

void TelekinesisGrabHandler::InjectMembers(Engine::DI::Injector& in) {
    in(_grabAction, Verrin::Interaction::InputActions::Grab);
    in(_inputActionPose, Verrin::Interaction::InputActions::Pose);
    in(_inputSource);
    in(_userInfo);
    in(_handEntity);
    // The grab handler may be missing; IsGrabHandlerGrabbing then answers false and telekinesis
    // works without it.
    in.Optional(_grabHandler);
    in(_userEntities);
}

void TelekinesisGrabHandler::OnEnable() {
    // Without a grab action _listening stays false, so a later enable can still subscribe.
    if (_listening || _grabAction == nullptr) return;
    _listening = true;
    _grabAction->AddListenerOnDown(
        Verrin::Input::BooleanInputEventHandler::From<&TelekinesisGrabHandler::OnGrabDown>(this), _inputSource);
    _grabAction->AddListenerOnUp(
        Verrin::Input::BooleanInputEventHandler::From<&TelekinesisGrabHandler::OnGrabUp>(this), _inputSource);
    EntityEvents::SubscribeTo<&TelekinesisGrabHandler::OnComponentChanged>(this, 0);
    // Before the marking hears the hit: the mark's changed event is raised inside it and reads _handHit.
    EntityEvents::SubscribeToBefore<&TelekinesisGrabHandler::OnMagicParticleHitEntityEvent>(this, 0);
}

void TelekinesisGrabHandler::OnDisable() {
    // _listening is set only after _grabAction was found, so this check also covers the pointer
    // used below.
    if (!_listening) return;
    _listening = false;
    _grabAction->RemoveListenerOnDown(
        Verrin::Input::BooleanInputEventHandler::From<&TelekinesisGrabHandler::OnGrabDown>(this), _inputSource);
    _grabAction->RemoveListenerOnUp(
        Verrin::Input::BooleanInputEventHandler::From<&TelekinesisGrabHandler::OnGrabUp>(this), _inputSource);
    EntityEvents::UnsubscribeFrom<&TelekinesisGrabHandler::OnComponentChanged>(this);
    EntityEvents::UnsubscribeFromBefore<&TelekinesisGrabHandler::OnMagicParticleHitEntityEvent>(this);
    // Only this owner's request goes: another owner's mark on the hand stays.
    if (!_handEntity.IsNull() && !_handEntity.IsDestroyed())
        _handEntity.WantToRemove<HandIsBeingUsedComponent>(OwnerKey());
}

Entity TelekinesisGrabHandler::UserEntity() {
    const std::shared_ptr<Verrin::Entities::UserEntities>& entities = _userEntities.Value();
    return entities != nullptr ? entities->User : Entity::Null;
}

// Null until the user is loaded. Any source other than LeftHand gives the right hand.
Verrin::Scene::User::IUserHand* TelekinesisGrabHandler::UserHand() const {
    if (_userInfo == nullptr || !_userInfo->IsLoaded()) return nullptr;
    return _inputSource == InputSource::LeftHand ? _userInfo->LeftHand() : _userInfo->RightHand();
}

bool TelekinesisGrabHandler::IsGrabHandlerGrabbing() const {
    const auto* grabHandler = _grabHandler.Get();
    return grabHandler != nullptr && grabHandler->IsGrabbing();
}

// Without user info the velocity is stored as the pose gives it, not turned by the rig.
void TelekinesisGrabHandler::SampleHand() {
    if (_inputActionPose == nullptr || _handEntity.IsNull()) return;
    const Verrin::Common::PoseData pose = _inputActionPose->GetState(_inputSource);
    Engine::Vector3 velocity = pose.Velocity;
    if (_userInfo != nullptr) velocity = Verrin::Common::TransformUtil::TransformDirection(_userInfo->Transform(), velocity);
    _handEntity.Set(TelekinesisVelocityComponent{velocity, pose.AngularVelocity, transform().rotation()});
}

void TelekinesisGrabHandler::Update() {
    // The test is for objects held by either hand. A hand that has just let go therefore gets its
    // velocity component back on the next frame while the other hand still holds something.
    if (AnyEnabled(EntityComponentsRegistry<TelekinesisGrabbedComponent>::GetEntities())) SampleHand();
}

// The axis nearer the gaze gets the greater weight. With the palm 20 degrees and the fingers 60
// degrees from the gaze, t is 20 / 80 = 0.25, so the cone opens a quarter of the way from palm to
// fingers.
bool TelekinesisGrabHandler::TryGetConeDirection(Engine::Vector3 palmDown, Engine::Vector3 forward, Engine::Vector3 gaze,
                                                 float maxAngle, Engine::Vector3& direction) {
    const float a = Engine::Vector3::Angle(palmDown, gaze);
    const float b = Engine::Vector3::Angle(forward, gaze);
    direction = Engine::Vector3::zero();
    // One axis within the limit is enough: angles of 20 and 120 pass a limit of 90, while 100 and
    // 110 fail and leave direction at zero.
    if (std::min(a, b) > maxAngle) return false;
    // Both axes on the gaze: either will do, the palm is taken.
    const float t = a + b > 0.0f ? a / (a + b) : 0.0f;
    direction = Engine::Vector3::Slerp(palmDown, forward, t);
    return true;
}

void TelekinesisGrabHandler::OnGrabDown(Verrin::Input::IInputAction_Boolean&, InputSource) {
    if (IsGrabHandlerGrabbing()) return;
    // With nothing hovering, the press ends before the gaze and physics work.
    if (!AnyEnabled(EntityComponentsRegistry<TelekinesisHoverComponent>::GetEntities())) return;
    Verrin::Scene::User::IUserHand* hand = UserHand();
    // UserHand returns a hand only when _userInfo is set and loaded, which is why _userInfo can be
    // dereferenced here without its own check.
    if (hand == nullptr || _userInfo->Head() == nullptr) return;
    Verrin::Common::RayData gaze;
    if (!Verrin::Scene::User::UserHeadExtensions::TryGetGazeRay(*_userInfo->Head(), gaze)) return;

    const Engine::Vector3 palmDown = -hand->Palm().up();
    const Engine::Vector3 forward = hand->Forward().rotation() * Engine::Vector3::forward();
    Engine::Vector3 direction;
    if (!TryGetConeDirection(palmDown, forward, gaze.Direction, _maxAngleDifferenceBetweenHandAndShoulder, direction)) return;

    // The buffer has 32 slots, so one press looks at no more than 32 colliders, whether or not
    // they belong to hovering objects.
    const int32_t found = Verrin::Common::VerrinPhysics::OverlapCone(
        hand->Transform().position(), direction, _coneCastDistance, _coneCastAngle, _colliders, _coneCastLayerMask,
        Engine::QueryTriggerInteraction::Ignore);
    bool took = false;
    for (int32_t i = 0; i < found; ++i) {
        Engine::Collider* collider = _colliders[static_cast<std::size_t>(i)];
        Entity entity;
        if (collider == nullptr || !Verrin::Entities::TryGetEntity(*collider, entity)) continue;
        if (!entity.Has<TelekinesisHoverComponent>()) continue;
        // Sampled before the mark is set, so that whoever reacts to the mark finds this hand's
        // current motion on the hand entity.
        SampleHand();
        // An object with several colliders in the cone comes round more than once and is simply
        // set again. One held by the other hand changes its source to this hand, so the other
        // hand's release no longer finds it.
        entity.Set(TelekinesisGrabbedComponent{_inputSource});
        took = true;
    }
    // The buffer outlives the call, so it is emptied to keep no pointers to colliders that may be
    // destroyed before the next press.
    _colliders.fill(nullptr);
    // A press that takes nothing marks no hand, plays no haptic and raises no cast. One that takes
    // several objects does each of these once.
    if (!took) return;
    _handEntity.WantToAdd<HandIsBeingUsedComponent>(OwnerKey());
    if (auto* haptic = _onGrabHaptic.Get()) haptic->Execute(_inputSource);
    UserEntity().Event(WildWeaveCastEvent{WildWeavePower::Telekinesis}).Invoke();
}

// The event's source is what struck the object. Both hands' handlers store the same throwing hand,
// and each later compares it with its own source.
void TelekinesisGrabHandler::OnMagicParticleHitEntityEvent(MagicParticleHitEntityEvent&, Entity, Entity source) {
    HandThrownByComponent thrownBy;
    if (source.TryGet(thrownBy)) _handHit = thrownBy.HandThrownBy;
}

// Takes the marked object directly, with no cone or gaze test, and unlike OnGrabDown plays no
// haptic.
void TelekinesisGrabHandler::OnComponentChanged(
    Verrin::Entities::Events::EntityComponentChangedEvent<TelekinesisHoverComponent>&, Entity target) {
    // The throwing hand's own handler takes it: it samples its hand first, so the force applier records
    // the object, and the cast is raised once.
    if (_handHit != _inputSource || _grabAction == nullptr || !_grabAction->GetState(_handHit)) return;
    if (IsGrabHandlerGrabbing()) return;
    SampleHand();
    target.AddOrReplace(TelekinesisGrabbedComponent{_handHit});
    _handEntity.WantToAdd<HandIsBeingUsedComponent>(OwnerKey());
    UserEntity().Event(WildWeaveCastEvent{WildWeavePower::Telekinesis}).Invoke();
}

void TelekinesisGrabHandler::OnGrabUp(Verrin::Input::IInputAction_Boolean&, InputSource source) {
    // Heard for this hand's source only: s is this hand.
    _handEntity.WantToRemove<HandIsBeingUsedComponent>(OwnerKey());
    _handEntity.Remove<TelekinesisVelocityComponent>();

    // Collected first and changed afterwards, because removing the component inside the loop would
    // alter the registry being walked.
    _held.clear();
    for (Entity entity : EntityComponentsRegistry<TelekinesisGrabbedComponent>::GetEntities(true)) {
        if (EntityComponentsRegistry<TelekinesisGrabbedComponent>::Get(entity).InputSource == source) _held.push_back(entity);
    }
    for (Entity entity : _held) {
        entity.Remove<TelekinesisGrabbedComponent>();
        TelekinesisHoverDurationComponent duration;
        // Taking the hover mark as well ends the hovering at once; otherwise the object stays
        // afloat until its charge runs out.
        if (entity.TryGet(duration, true) && duration.DisableAfterRelease) entity.Remove<TelekinesisHoverComponent>();
    }
    _held.clear();
}

} // namespace WildWeave
