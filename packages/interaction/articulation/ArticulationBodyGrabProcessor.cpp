/*
 * Lets a hand drag an articulated part through a temporary kinematic body and a spring joint.
 * Awake finds the part's body and its articulation's root; OnStartGrab builds the hand body,
 * ProcessFixedUpdate moves it toward the grab target, and OnStopGrab or OnDestroy removes it. The
 * handle to the hand body doubles as the sign that a grab is running, so a fixed step without it
 * does nothing. The distance between target and part decides whether the articulation is
 * teleported, the grab is released or the break event fires.
 */
#include "packages/interaction/articulation/ArticulationBodyGrabProcessor.h"

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::Interaction::Processors {

using Engine::Quaternion;
using Engine::Vector3;

Common::TransformStruct ArticulationBodyGrabProcessor::RootPoseForPartAt(const Common::TransformStruct& root,
                                                                        const Common::TransformStruct& part,
                                                                        const Common::TransformStruct& target) {
    // The part's pose relative to the root is kept, so the root turns by target * inverse(part) and the
    // part's offset from the root turns with it.
    const Quaternion turn = target.rotation() * Quaternion::Inverse(part.rotation());
    const Quaternion rotation = Quaternion::Normalize(turn * root.rotation());
    // With the root at the origin, the part at (1, 0, 0) and a target at (5, 0, 0) turned by 180
    // degrees about up, the offset (-1, 0, 0) becomes (1, 0, 0) and the root lands at (6, 0, 0).
    const Vector3 position = target.position() + turn * (root.position() - part.position());
    return Common::TransformStruct(position, rotation, root.localScale());
}

void ArticulationBodyGrabProcessor::Awake() {
    BaseGrabProcessor::Awake();
    _articulationBody = GetComponent<Engine::ArticulationBody>();
    if (_articulationBody.IsNull()) {
        Engine::Log::Error("An articulation grab processor needs an articulated body on its object.", this);
        return;
    }
    // Climb to the articulation's root; objects in between without a body are passed over.
    Engine::ArticulationBody* current = _articulationBody.Get();
    Engine::Transform* parent = &transform();
    // The root has index 0. If the parents run out first, the highest body found so far is used.
    while (current->index() != 0) {
        parent = parent->parent();
        if (parent == nullptr) break;
        if (auto* above = parent->sceneObject().GetComponent<Engine::ArticulationBody>()) current = above;
    }
    _parentBody = current;
}

void ArticulationBodyGrabProcessor::OnStartGrab(Interactables::IGrabbable& grabbable,
                                                Handlers::IGrabHandler& grabHandler) {
    BaseGrabProcessor::OnStartGrab(grabbable, grabHandler);
    if (_articulationBody.IsNull()) return;
    // Removes a hand body left by an earlier grab, so that two never pull on the part at once.
    DestroyHandBody();

    const Common::TransformStruct target = GetTargetTransform(grabHandler, grabbable);
    Engine::SceneObject* handObject = Engine::SceneObject::Create(sceneObject().name() + " (hand body)");
    handObject->transform().SetPosition(target.position());
    handObject->transform().SetRotation(target.rotation());
    auto* body = handObject->AddComponent<Engine::RigidBody>();
    // Being kinematic, the hand body is not moved by the joint's reaction; the spring force acts
    // on the part alone.
    body->SetIsKinematic(true);
    body->SetMass(HandBodyMass);

    auto* joint = handObject->AddComponent<Engine::ConfigurableJoint>();
    joint->SetEnablePreprocessing(false);
    // One factor scales stiffness, damping and force limit together: a spring of 200 with a limit
    // of 50 and a multiplier of 1.5 becomes 300 with a limit of 75.
    const float f = GrabForceMultiplier;
    const Engine::JointDrive linear{_springPositionJointSettings._springPosition * f,
                                    _springPositionJointSettings._springDampening * f,
                                    _springPositionJointSettings._springMaxForce * f};
    joint->SetXDrive(linear);
    joint->SetYDrive(linear);
    joint->SetZDrive(linear);
    const Engine::JointDrive angular{_angularJointSettings._springPosition * f, _angularJointSettings._springDampening * f,
                                     _angularJointSettings._springMaxForce * f};
    joint->SetAngularXDrive(angular);
    joint->SetAngularYZDrive(angular);
    joint->SetMassScale(_massScale);
    joint->SetConnectedArticulationBody(_articulationBody.Get());

    _handRigidbody = body;
    _configurableJoint = joint;
    // Real time, so the grace period does not stretch or stop with the game's time scale.
    _timeGrabbed = Engine::Time::realtimeSinceStartupAsDouble();
}

void ArticulationBodyGrabProcessor::OnStopGrab(Interactables::IGrabbable& grabbable,
                                               Handlers::IGrabHandler& grabHandler) {
    BaseGrabProcessor::OnStopGrab(grabbable, grabHandler);
    DestroyHandBody();
}

// Without this the hand body, a separate scene object, would outlive a processor destroyed in the
// middle of a grab.
void ArticulationBodyGrabProcessor::OnDestroy() {
    DestroyHandBody();
    BaseGrabProcessor::OnDestroy();
}

void ArticulationBodyGrabProcessor::DestroyHandBody() {
    Engine::RigidBody* body = _handRigidbody.Get();
    // The handles are cleared before the destruction, so the accessors return null at once and a
    // second call does nothing.
    _handRigidbody = nullptr;
    _configurableJoint = nullptr;
    if (body == nullptr) return;
    // Destruction waits for the end of the frame; inactive, the joint stops pulling at once.
    Engine::SceneObject& handObject = body->sceneObject();
    handObject.SetActive(false);
    Engine::Object::Destroy(&handObject);
}

void ArticulationBodyGrabProcessor::ProcessFixedUpdate(Handlers::IGrabHandler& grabHandler, bool parentMoved,
                                                       Engine::Vector3) {
    Interactables::IGrabbable* grabbable = Grabbable();
    if (_handRigidbody.IsNull() || grabbable == nullptr || _articulationBody.IsNull()) return;

    const Common::TransformStruct target = GetTargetTransform(grabHandler, *grabbable);
    const Vector3 partPosition = transform().position();
    // Measured once, before any teleport or movement; the decisions below all use this value.
    const float distance = Vector3::Distance(target.position(), partPosition);

    const bool desktop = WildWeave::PlatformSpecificObject::IsDesktop();
    // The grace period exists on desktop only; elsewhere a grab can be released from the first
    // step.
    const bool grace =
        desktop && Engine::Time::realtimeSinceStartupAsDouble() - _timeGrabbed < _minTimeBeforeDistanceSnap;

    // While the rig moves, the grab is never released for distance, even if the root is immovable
    // and cannot be brought along. Gaps below _maxMovementSnap are left for the joint to close.
    if (parentMoved) {
        Engine::ArticulationBody* root = _parentBody.Get();
        if (root != nullptr && !root->immovable() && distance >= _maxMovementSnap) {
            const Common::TransformStruct rootPose(root->transform().position(), root->transform().rotation(),
                                                   Vector3::one());
            const Common::TransformStruct partPose(partPosition, transform().rotation(), Vector3::one());
            const Common::TransformStruct moved = RootPoseForPartAt(rootPose, partPose, target);
            root->TeleportRoot(moved.position(), moved.rotation());
        }
    } else if (!grace && distance >= _distanceAllowedFromGrabbable * SnapDistanceMultiplier) {
        grabHandler.ForceStopGrab();
    }

    // The release above drops the hand body; the break event below still belongs to this step.
    if (Engine::RigidBody* body = _handRigidbody.Get()) {
        if (desktop) {
            // The cap is a speed, so the step depends on the fixed time step: 6 units per second
            // at 0.02 s allows 0.12 units per step, and 3 during the grace period allows 0.06.
            // Only the position is capped; the rotation follows the target at once.
            const float speed = grace ? _desktopMovementClampForGracePeriod : _desktopMovementClamp;
            body->MovePosition(
                Vector3::MoveTowards(body->position(), target.position(), speed * Engine::Time::fixedDeltaTime()));
        } else {
            body->MovePosition(target.position());
        }
        body->MoveRotation(target.rotation());
    }

    // Fires on every step in which the distance is at or over the threshold, not just on the
    // first, and also during the grace period or while the rig moves.
    if (distance >= _distanceEventThreshold) _distanceBreakEvent.Invoke();
}

} // namespace Verrin::Interaction::Processors
