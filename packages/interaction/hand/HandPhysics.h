#pragma once
// One rigid body for the whole hand: the body (on the colliders' own parent) follows the tracked hand
// anchor (this component's parent) by velocity, the colliders are posed each step as their bones sit
// under the visible hand, and the visible hand is placed where the physical one is. The left hand's
// collider hierarchy is mirrored (scale -1 along x).
#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/transforms/TransformStruct.h"
#include "packages/interaction/hand/HandBodyDrive.h"

namespace Verrin::Interaction::Hand {

class HandColliders;

class HandPhysics final : public Engine::SceneComponent {
public:
    float _mass = 0.75f;
    HandBodyDriveSettings _drive;

    Engine::RigidBody* Rigidbody() const noexcept { return _rigidbody.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    // Stands in for the moment before rendering: the last per-frame call.
    void LateUpdate() override;

private:
    Engine::Handle<Engine::RigidBody> _rigidbody;
    // A handle: the colliders' component may go before this one.
    Engine::Handle<HandColliders> _handColliders;
    Common::TransformStruct _startLocalTransform;
};

} // namespace Verrin::Interaction::Hand
