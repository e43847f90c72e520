#pragma once
// Joins the occupant of the SnapLocation on its scene object to a rigid body. The joint (a configurable
// joint with its defaults, the two bodies not colliding) lives on the body's scene object from the
// companion's enable to its disable: one joint at a time, never stacked. An occupant that is a scene
// component on an object with a rigid body is connected on the location's start event (or on enable
// when it already occupies) and let go on its stop event; one without a body leaves the joint as it is.
// A body destroyed under the joint takes the joint with it before the next physics step.
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneComponent.h"
#include "packages/interaction/contracts/AttributeKinds.h"
#include "packages/interaction/contracts/ISnapLocation.h"
#include "packages/interaction/snapping/SnapLocation.h"

namespace Verrin::Interaction::Snapping {

class SnapLocationRigidbody : public Engine::SceneComponent {
public:
    // Editor data: the body occupants are joined to.
    Engine::RigidBody* Rigidbody() const noexcept { return _rigidbody.Get(); }
    void SetRigidbody(Engine::RigidBody* body) noexcept { _rigidbody = body; }

    // Null while disabled.
    Engine::ConfigurableJoint* Joint() const noexcept { return _joint.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void OnStartSnap(ISnapLocation& location, Attributes::ISnapToLocationAttribute& occupant);
    void OnStopSnap(ISnapLocation& location, Attributes::ISnapToLocationAttribute& occupant);
    void Connect(Attributes::ISnapToLocationAttribute& occupant);

    Engine::Handle<Engine::RigidBody> _rigidbody;
    Engine::Handle<SnapLocation> _snapLocation;
    Engine::Handle<Engine::ConfigurableJoint> _joint;
    Engine::Ref<Attributes::ISnapToLocationAttribute> _lastConnectedBody;
};

} // namespace Verrin::Interaction::Snapping
