/*
 * Makes the skull bite a fingertip that rests in its mouth: a trigger remembers one tip, Update
 * counts how long it stays there, and Bite fixes the skull to the finger with a joint. While
 * biting, a routine speaks two lines and Update changes the joint's strength until the joint is
 * gone or some other condition ends the hold. LetGo is the single way out and undoes what Bite set
 * up, leaving the release line and the unmuting to delayed calls. _isBiting ties these together:
 * it splits Update into waiting and holding, and tells the routine when to quit.
 */
#include "game/skull/touch-reactions/BonewickFingerBiteBehavior.h"

#include "engine/core/Object.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/concepts/components/IsBeingInteractedWithComponent.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/entities/SkullStateComponents.h"
#include "game/skull/reactions/ReactionLine.h"
#include "game/skull/reactions/SkullReactionGates.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/contracts/AttributesHandler.h"
#include "packages/snippets/LipSyncComponents.h"

namespace WildWeave {

using Engine::Vector3;
using Verrin::Common::VerrinTime;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Interaction::Hand::HandCollider;
using Verrin::Interaction::Hand::HandColliders;

BonewickFingerBiteBehavior::BonewickFingerBiteBehavior() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickFingerBiteBehavior>(&BonewickFingerBiteBehavior::CopyFields), true);
    (void)registered;
}

// Copies settings only. The remembered tip, the joint and the timers stay out, so a copy does not
// start in the middle of a bite.
void BonewickFingerBiteBehavior::CopyFields(const BonewickFingerBiteBehavior& from, BonewickFingerBiteBehavior& to) {
    to._bonewickRigidbody = from._bonewickRigidbody;
    to._biteTransformReference = from._biteTransformReference;
    to._bonewickIgnoreColliders = from._bonewickIgnoreColliders;
    to._durationBeforeBite = from._durationBeforeBite;
    to._maxFingerVelocity = from._maxFingerVelocity;
    to._jointBreakForceOverTimeDuration = from._jointBreakForceOverTimeDuration;
    to._jointBreakForceOverTime = from._jointBreakForceOverTime;
    to._openMouthAmount = from._openMouthAmount;
    to._biteAudio = from._biteAudio;
    to._whileBitingAudio = from._whileBitingAudio;
    to._releaseAudio = from._releaseAudio;
}

// After the copy, these references still point at the source's parts and have to be mapped to the
// clone's own; the audio is left alone because it refers to assets.
void BonewickFingerBiteBehavior::OnAfterClone(const Engine::ComponentRemap& remap) {
    _bonewickRigidbody = remap.Map(_bonewickRigidbody.Get());
    _biteTransformReference = remap.Map(_biteTransformReference.Get());
    for (auto& collider : _bonewickIgnoreColliders) collider = remap.Map(collider.Get());
}

bool BonewickFingerBiteBehavior::IsFingerTip(HandCollider::ColliderType type) noexcept {
    switch (type) {
    case HandCollider::ColliderType::Thumb3:
    case HandCollider::ColliderType::Index3:
    case HandCollider::ColliderType::Middle3:
    case HandCollider::ColliderType::Ring3:
    case HandCollider::ColliderType::Pinky3: return true;
    default: return false;
    }
}

// One attribute object serves each bite, because LetGo must remove the very instance that Bite
// added.
void BonewickFingerBiteBehavior::Awake() { _grabAttribute = std::make_shared<BonewickBiteIsGrabbableAttribute>(_grabbable.Get()); }

void BonewickFingerBiteBehavior::OnDisable() {
    // A disabled mouth cannot keep holding on: its routine stops with it.
    LetGo();
    ForgetFingerTip();
}

Entity BonewickFingerBiteBehavior::HandEntity() const {
    Entity hand;
    if (const HandCollider* tip = _fingerTipCollider.Get())
        if (const HandColliders* colliders = tip->ParentComponent()) Verrin::Entities::TryGetEntity(colliders->sceneObject(), hand);
    return hand;
}

// The first fingertip to enter is the one that counts, and others are ignored until it is
// forgotten. The wait is drawn anew from the configured range at each entry, so it may differ from
// one to the next.
void BonewickFingerBiteBehavior::OnTriggerEnter(Engine::Collider& other) {
    if (_isBiting || _fingerTipCollider.Get() != nullptr) return;
    auto* tip = other.sceneObject().GetComponent<HandCollider>();
    if (tip == nullptr || !IsFingerTip(tip->Type())) return;
    _fingerTipCollider = tip;
    _beforeBiteDuration = Verrin::Common::GetRandom(_durationBeforeBite);
    _timeBeforeBite = 0.0f;
    if (const Entity hand = HandEntity(); !hand.IsNull()) {
        BeforeBonewickBiteFingerEvent entered;
        EntityEvents::Invoke(entered, hand, _entity);
    }
}

// During a bite the exit is ignored, since the joint and not the trigger decides then. Otherwise
// only the remembered tip's collider matters: another finger leaving does not reset the wait.
void BonewickFingerBiteBehavior::OnTriggerExit(Engine::Collider& other) {
    if (_isBiting) return;
    const HandCollider* tip = _fingerTipCollider.Get();
    if (tip != nullptr && tip->Collider() == &other) ForgetFingerTip();
}

void BonewickFingerBiteBehavior::ForgetFingerTip() {
    _fingerTipCollider = nullptr;
    _timeBeforeBite = 0.0f;
}

void BonewickFingerBiteBehavior::Update() {
    if (_isBiting) {
        const HandCollider* tip = _fingerTipCollider.Get();
        const Engine::Transform* bone = tip == nullptr ? nullptr : tip->BoneTransform();
        const Engine::Transform* bitePoint = _biteTransformReference.Get();
        Engine::FixedJoint* joint = _joint.Get();
        const bool drowning = !_entity.IsNull() && _entity.Has<IsDrowningComponent>();
        if (joint == nullptr || drowning || bone == nullptr || bitePoint == nullptr) {
            LetGo();
            return;
        }
        _timeRemainingOfJointBreakForce -= Engine::Time::unscaledDeltaTime();
        // Measures how far the bitten spot, carried along by the finger bone, has drifted from the
        // mouth, and gives up even if the joint still holds.
        if ((bone->TransformPoint(_targetLocalPosition) - bitePoint->position()).magnitude() > MaxBittenPointDistance) {
            LetGo();
            return;
        }
        // The remaining time runs from the full duration downward, so the fraction goes from 1
        // toward 0. With a duration of 4 s, after 1 s it is 3 / 4 = 0.75 of the way along the
        // force range. The duration must be above zero.
        const float strength = _jointBreakForceOverTime.Lerp(_timeRemainingOfJointBreakForce / _jointBreakForceOverTimeDuration);
        joint->SetBreakForce(strength);
        joint->SetBreakTorque(strength);
        return;
    }

    HandCollider* tip = _fingerTipCollider.Get();
    if (tip == nullptr) {
        if (!_fingerTipCollider.IsNull()) ForgetFingerTip();
        return;
    }
    auto* grabbable = _grabbable.Get();
    // The hand that holds the skull does not get bitten; forgetting the tip means it has to enter
    // the mouth again after letting go.
    if (grabbable != nullptr && grabbable->GrabbedBy() != nullptr && grabbable->GrabbedBy() == tip->GrabHandler()) {
        ForgetFingerTip();
        return;
    }
    const Engine::RigidBody* finger = tip->Collider() == nullptr ? nullptr : tip->Collider()->attachedRigidbody();
    const float fingerSpeed = finger == nullptr ? 0.0f : finger->velocity().magnitude();
    // The finger must stay slow enough for the whole wait. A jerk after 1.5 s of a 2 s wait starts
    // it again at 0, but the tip stays remembered. A finger without a body counts as still.
    if (fingerSpeed > _maxFingerVelocity || SkullReactionGates::IsSpeaking(_entity) ||
        (!_entity.IsNull() && _entity.Has<Verrin::Entities::Components::KinematicComponent>())) {
        _timeBeforeBite = 0.0f;
        return;
    }
    _timeBeforeBite += Engine::Time::unscaledDeltaTime();
    if (_timeBeforeBite > _beforeBiteDuration) Bite();
}

void BonewickFingerBiteBehavior::IgnoreHand(bool ignore) {
    HandColliders* hand = _bittenHand.Get();
    if (hand == nullptr) return;
    for (const auto& collider : _bonewickIgnoreColliders)
        if (Engine::Collider* own = collider.Get()) hand->SetIgnoreCollisionWith(own, ignore);
}

void BonewickFingerBiteBehavior::Bite() {
    HandCollider* tip = _fingerTipCollider.Get();
    Engine::RigidBody* body = _bonewickRigidbody.Get();
    const Engine::Transform* bitePoint = _biteTransformReference.Get();
    // Everything needed is checked before anything changes, so a bite that cannot happen leaves no
    // trace, and since the timer is still past its limit Update tries again next frame.
    if (tip == nullptr || tip->Collider() == nullptr || tip->BoneTransform() == nullptr || body == nullptr || bitePoint == nullptr) return;

    _isBiting = true;
    // LetGo does not stop the routine, which only quits when it next looks at _isBiting. A new
    // bite sets that flag again, so the old routine has to be stopped here or both would speak.
    if (_biteRoutine.IsRunning()) StopRoutine(_biteRoutine);

    const Vector3 bite = bitePoint->position();
    const Vector3 bitten = tip->Collider()->ClosestPoint(bite);
    _targetLocalPosition = tip->BoneTransform()->InverseTransformPoint(bitten);
    // Shifts the whole skull so that the bite point lands on the finger: with the bite point at x
    // 0, the finger at 0.02 and the body at 1, the body goes to 1.02. This comes before the joint,
    // which should hold the moved pose.
    body->SetPosition(body->position() + (bitten - bite));
    body->transform().SetPosition(body->position());

    _bittenHand = tip->ParentComponent();
    IgnoreHand(true);

    auto* joint = body->sceneObject().AddComponent<Engine::FixedJoint>();
    joint->SetConnectedBody(tip->Collider()->attachedRigidbody());
    joint->SetMassScale(JointMassScale);
    _joint = joint;
    _timeRemainingOfJointBreakForce = _jointBreakForceOverTimeDuration;

    if (auto* grabbable = _grabbable.Get()) {
        _grabAttribute->BitGrabHandler = tip->GrabHandler();
        grabbable->AttributesHandler().AddAttribute<Verrin::Interaction::Attributes::IIsGrabbableAttribute>(_grabAttribute);
    }

    if (!_entity.IsNull()) {
        // Requests are filed under this component's key, and the same key is needed to withdraw
        // them.
        const Verrin::Entities::ObjectKey key(this);
        _entity.WantToAdd<MuteSpeechComponent>(key);
        _entity.WantToAdd<IsBeingInteractedWithComponent>(key);
        _entity.WantToAdd<Verrin::Entities::Components::IsAttachedComponent>(key);
        _entity.Set(Verrin::Snippets::LipSyncOverrideJawComponent(_openMouthAmount));
    }

    if (const Entity hand = HandEntity(); !hand.IsNull()) {
        BonewickBiteFingerEvent bitten;
        EntityEvents::Invoke(bitten, hand, _entity);
    }
    _biteRoutine = StartRoutine(BiteSequence());
}

Engine::Routine BonewickFingerBiteBehavior::BiteSequence() {
    ReactionLine::Options options;
    options.immediate = true;
    options.uninterruptible = true;
    options.forced = true;
    for (Verrin::Audio::AudioAsset* line : {_biteAudio.Get(), _whileBitingAudio.Get()}) {
        ReactionLine::Say(_entity, line, options);
        // The pause gives the line time to start before the loop asks whether the skull is
        // speaking. After each wait the flag is read again, as LetGo may have run meanwhile.
        co_yield VerrinTime::WaitForSecondsRealtime(LinePause);
        if (!_isBiting) co_return;
        while (SkullReactionGates::IsSpeaking(_entity)) co_yield nullptr;
        if (!_isBiting) co_return;
    }
    co_yield VerrinTime::WaitForSecondsRealtime(LinePause);
    if (_isBiting) LetGo();
}

// Does nothing without a bite, so several paths may call it. The hand's collisions are restored
// before _bittenHand is cleared, since IgnoreHand finds the hand through it. The mute is left on
// here and goes with the delayed call at the end.
void BonewickFingerBiteBehavior::LetGo() {
    if (!_isBiting) return;
    const Verrin::Entities::ObjectKey key(this);
    if (!_entity.IsNull()) {
        _entity.WantToRemove<IsBeingInteractedWithComponent>(key);
        _entity.WantToRemove<Verrin::Entities::Components::IsAttachedComponent>(key);
        _entity.Remove<Verrin::Snippets::LipSyncOverrideJawComponent>();
    }
    if (auto* grabbable = _grabbable.Get())
        grabbable->AttributesHandler().RemoveAttribute<Verrin::Interaction::Attributes::IIsGrabbableAttribute>(*_grabAttribute);
    _grabAttribute->BitGrabHandler = nullptr;
    _isBiting = false;
    IgnoreHand(false);
    _bittenHand = nullptr;
    ForgetFingerTip();
    if (Engine::FixedJoint* joint = _joint.Get()) Engine::Object::Destroy(joint);
    _joint = nullptr;
    if (_entity.IsNull()) return;
    EntitySpeechInterruptedEvent interrupted;
    EntityEvents::Invoke(interrupted, _entity, _entity);

    // The delayed calls look the component up through a handle, as it may be destroyed before they
    // fire.
    const Engine::Handle<BonewickFingerBiteBehavior> self(this);
    _releaseLine.Cancel();
    _releaseLine = Verrin::Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this, [self] {
                                                                    auto* mouth = self.Get();
                                                                    if (mouth == nullptr || mouth->_entity.IsNull() || mouth->_entity.IsDestroyed()) return;
                                                                    ReactionLine::Options forced;
                                                                    forced.forced = true;
                                                                    ReactionLine::Say(mouth->_entity, mouth->_releaseAudio.Get(), forced);
                                                                }),
                                                                ReleaseLineDelay);
    _unmute.Cancel();
    const Entity skull = _entity;
    _unmute = Verrin::Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this, [self, skull] {
                                                               auto* mouth = self.Get();
                                                               if (mouth == nullptr || skull.IsNull() || skull.IsDestroyed()) return;
                                                               skull.WantToRemove<MuteSpeechComponent>(Verrin::Entities::ObjectKey(mouth));
                                                           }),
                                                           UnmuteDelay);
}

} // namespace WildWeave
