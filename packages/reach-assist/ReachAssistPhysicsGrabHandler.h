#pragma once
// Flies a selected object into the hand with physics forces, one push per physics step: towards the
// hand's grab transform, steering against the body's velocity, turning it towards a target orientation,
// with a vibration that grows with the distance. Close enough, the object is handed to the hand's grab
// handler. The pull gives up after 1 s of slow steps in total, when the hand takes something else, or
// on StopGrab. While pulled the object has no drag, no gravity (with an entity) and does not collide
// with the hand. An object, hand or grab handler destroyed during the pull ends it; so does releasing
// this handler, which gives everything it changed back (also when the selection or the hand went
// first). On hand-over the object's collisions with the pulling hand stay off only when that hand's
// own grab handler took it; any other holder gets them back.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/IFixedTickable.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/contracts/IGrabbable.h"
#include "packages/interaction/hand/IHandColliders.h"
#include "packages/reach-assist/IReachAssistGrabHandler.h"

namespace Engine {
class Collider;
}

namespace Verrin::ReachAssist {

class ReachAssistPhysicsGrabHandler final : public IReachAssistGrabHandler, public Engine::DI::IFixedTickable {
public:
    struct Settings {
        float _forceStrength = 1.0f;
        // Metres between the target and the centre of mass at which the object arrives.
        float _minGrabDistance = 0.1f;
        // 0..1: how much the force steers against the current velocity.
        float _accuracy = 0.4f;
    };

    static constexpr float StuckSqrSpeed = 0.001f;
    static constexpr float StuckTime = 1.0f;
    static constexpr float HapticAmplitudePerMetre = 0.25f;
    static constexpr float FarSpinDistance = 0.8f;
    static constexpr float FarSpinPerSpeed = 1.5f;

    // handColliders may be null (a hand without physical colliders). The grab handler and the hand's
    // colliders are the hand's components (or services the caller owns): they are not kept alive.
    ReachAssistPhysicsGrabHandler(Engine::Ref<Interaction::Handlers::IGrabHandler> grabHandler,
                                  Engine::Ref<Interaction::Hand::IHandColliders> handColliders, Settings settings);
    ~ReachAssistPhysicsGrabHandler() override;

    void InjectMembers(Engine::DI::Injector& in);
    void SetHandEntity(Entities::Entity handEntity) { _handEntity = handEntity; }
    void SetInputSource(Input::InputSource inputSource) { _inputSource = inputSource; }
    void SetHapticAction(Engine::Ref<Input::IHapticAction> hapticAction) { _hapticAction = std::move(hapticAction); }

    void StartGrab(Interaction::Interactables::IGrabbable& grabbable) override;
    void StopGrab() override;
    void FixedTick() override;

    Interaction::Interactables::IGrabbable* Grabbable() const { return _grabbable.Get(); }
    const Common::PhysicsBody& PhysicsBody() const { return _physicsBody; }
    Engine::Quaternion TargetRotation() const { return _targetRotation; }
    float StuckTimer() const { return _stuckTimer; }

private:
    void OnGrabbableStartGrab(Interaction::Interactables::IGrabbable& grabbable,
                              Interaction::Handlers::IGrabHandler& grabHandler);

    Engine::Ref<Interaction::Handlers::IGrabHandler> _grabHandler;
    Engine::Ref<Interaction::Hand::IHandColliders> _handColliders;
    Settings _settings;
    Entities::Entity _handEntity;
    Input::InputSource _inputSource = Input::InputSource::None;
    Engine::Ref<Input::IHapticAction> _hapticAction;

    // Made once and reused for every pull.
    std::vector<Engine::Handle<Engine::Collider>> _currentIgnoredColliders;
    // frame-local: filled and emptied within StartGrab; only its capacity is kept.
    std::vector<Engine::Collider*> _collidersScratch;
    Engine::Ref<Interaction::Interactables::IGrabbable> _grabbable;
    Common::PhysicsBody _physicsBody;
    bool _hasBody = false;
    Entities::Entity _pulledEntity;
    float _oldDrag = 0.0f;
    float _stuckTimer = 0.0f;
    Engine::Quaternion _targetRotation = Engine::Quaternion::identity();
};

} // namespace Verrin::ReachAssist
