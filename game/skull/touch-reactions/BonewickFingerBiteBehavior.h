#pragma once
// The skull bites a fingertip held still between its teeth. On the skull's mouth, whose trigger volume
// lies between the teeth; the skull entity and grab component are those of its object or the nearest
// parent with one.
//
// A fingertip (the last bone of a finger; knuckles and palm are ignored) entering the mouth is tracked
// (BeforeBonewickBiteFingerEvent on its hand's entity) and a wait is drawn from _durationBeforeBite. Each
// frame the finger has stayed still (not faster than _maxFingerVelocity) while the skull is silent and
// not kinematic counts toward it; anything else starts it over, and the hand that holds the skull is
// never bitten. Then the skull snaps its bite point onto the finger and hangs from it by a fixed joint
// whose break force and torque follow _jointBreakForceOverTime as _jointBreakForceOverTimeDuration runs
// out; the bitten hand cannot grab it, its colliders stop touching _bonewickIgnoreColliders, the skull
// is muted but for forced lines, attached, and holds its jaw at _openMouthAmount; BonewickBiteFingerEvent
// goes to the hand. It mumbles its bite and holding lines and lets go when they are done, when the joint
// breaks under a pull, when it is dunked into water or when the finger is 0.5 m away; then it says
// _releaseAudio 0.5 s later and is unmuted 5 s later (pause-aware real time). Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/common/math/Range.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/interaction/contracts/AttributeKinds.h"
#include "packages/interaction/hand/HandCollider.h"
#include "packages/interaction/hand/HandColliders.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace WildWeave {

// Raised on the hand's entity: a fingertip entered the skull's mouth, and the skull bit it.
struct BeforeBonewickBiteFingerEvent {};
struct BonewickBiteFingerEvent {};

class BonewickFingerBiteBehavior final : public Verrin::Common::WiredComponent<BonewickFingerBiteBehavior> {
public:
    static constexpr float JointMassScale = 5000.0f;
    // Beyond this the finger has slipped out of the bite and the skull lets go.
    static constexpr float MaxBittenPointDistance = 0.5f;
    static constexpr float ReleaseLineDelay = 0.5f;
    static constexpr float UnmuteDelay = 5.0f;
    static constexpr float LinePause = 1.0f;

    // Vetoes grabs of the skull by the hand it bites.
    class BonewickBiteIsGrabbableAttribute final : public Verrin::Interaction::Attributes::IIsGrabbableAttribute {
    public:
        explicit BonewickBiteIsGrabbableAttribute(Verrin::Interaction::Interactables::IGrabbable* grabbable) : _grabbable(grabbable) {}
        bool IsGrabbable(Verrin::Interaction::Handlers::IGrabHandler& grabHandler) const override {
            return &grabHandler != BitGrabHandler.Get();
        }
        bool IsEnabled() const override { return _isEnabled; }
        void SetIsEnabled(bool value) override { _isEnabled = value; }
        // Never raised: the bite adds and removes the attribute instead.
        void SubscribeIsEnabledChangedEvent(const Verrin::Interaction::Attributes::IsEnabledChangedHandler&) override {}
        void UnsubscribeIsEnabledChangedEvent(const Verrin::Interaction::Attributes::IsEnabledChangedHandler&) override {}
        Verrin::Interaction::Interactables::IGrabbable* Interactable() const override { return _grabbable.Get(); }

        // The hand being bitten; null between bites.
        Engine::Ref<Verrin::Interaction::Handlers::IGrabHandler> BitGrabHandler;

    private:
        Engine::Ref<Verrin::Interaction::Interactables::IGrabbable> _grabbable;
        bool _isEnabled = true;
    };

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentInParentsAttribute(&BonewickFingerBiteBehavior::_entity),
                                          Verrin::Common::GetComponentInParentsAttribute(&BonewickFingerBiteBehavior::_grabbable));
    }

    BonewickFingerBiteBehavior();
    static void CopyFields(const BonewickFingerBiteBehavior& from, BonewickFingerBiteBehavior& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    static bool IsFingerTip(Verrin::Interaction::Hand::HandCollider::ColliderType type) noexcept;

    Engine::Handle<Engine::RigidBody> _bonewickRigidbody;
    Engine::Handle<Engine::Transform> _biteTransformReference;
    std::vector<Engine::Handle<Engine::Collider>> _bonewickIgnoreColliders;
    Verrin::Common::Range _durationBeforeBite{1.0f, 2.5f};
    float _maxFingerVelocity = 0.1f;
    float _jointBreakForceOverTimeDuration = 15.0f;
    Verrin::Common::CurvedRange _jointBreakForceOverTime{0.0f, 1.0f};
    float _openMouthAmount = 0.2f;
    Engine::Handle<Verrin::Audio::AudioAsset> _biteAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _whileBitingAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _releaseAudio;

    bool isBiting() const noexcept { return _isBiting; }
    Verrin::Interaction::Hand::HandCollider* fingerTip() const noexcept { return _fingerTipCollider.Get(); }
    float timeBeforeBite() const noexcept { return _timeBeforeBite; }
    Engine::FixedJoint* joint() const noexcept { return _joint.Get(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void Update() override;

private:
    void Bite();
    void LetGo();
    Engine::Routine BiteSequence();
    void ForgetFingerTip();
    void IgnoreHand(bool ignore);
    Verrin::Entities::Entity HandEntity() const;

    Verrin::Entities::Entity _entity;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _grabbable;
    Engine::Handle<Verrin::Interaction::Hand::HandCollider> _fingerTipCollider;
    float _beforeBiteDuration = 0.0f;
    float _timeBeforeBite = 0.0f;
    bool _isBiting = false;
    float _timeRemainingOfJointBreakForce = 0.0f;
    Engine::RoutineHandle _biteRoutine;
    Engine::Vector3 _targetLocalPosition;
    Engine::Handle<Engine::FixedJoint> _joint;
    std::shared_ptr<BonewickBiteIsGrabbableAttribute> _grabAttribute;
    // The bitten hand's colliders, so collisions come back on even if the fingertip goes first.
    Engine::Handle<Verrin::Interaction::Hand::HandColliders> _bittenHand;
    Verrin::Common::DelayedInvoke _releaseLine;
    Verrin::Common::DelayedInvoke _unmute;
};

} // namespace WildWeave
