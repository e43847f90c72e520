#pragma once
// One rigid body per hand collider, each following its bone by velocity (the alternative to HandPhysics).
// A collider or body destroyed on its own is dropped; the rest keep following.
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneComponent.h"
#include "packages/interaction/hand/HandBodyDrive.h"

namespace Verrin::Interaction::Hand {

class HandCollider;
class HandColliders;

class HandFakePhysics final : public Engine::SceneComponent {
public:
    float _fingerMass = 0.1f;
    float _palmMass = 0.4f;
    HandBodyDriveSettings _drive;

    Engine::RigidBody* BodyOf(const HandCollider* handCollider) const;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    // Each hand collider with the body it was given, in the hand's order.
    std::vector<std::pair<Engine::Handle<HandCollider>, Engine::Handle<Engine::RigidBody>>> _handColliderRigidbodies;
    // A handle: the colliders' component may go before this one.
    Engine::Handle<HandColliders> _handColliders;
};

} // namespace Verrin::Interaction::Hand
