#pragma once
// Puts a pooled hierarchy back as it was first handed out: at the first spawn it records every
// transform (parent, local pose, own active flag) and every rigid body (kinematic flag, velocities,
// mass, gravity, collision detection) of its hierarchy, inactive ones included; every later spawn and
// every despawn restores them. Both kinds of state can be switched off. The object carrying the
// component keeps the parent and pose the pool gives it; only its active flag is restored.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/common/scene-objects/IDespawnable.h"
#include "packages/common/scene-objects/ISpawnable.h"

namespace Verrin::Scene {

class RestoreHierarchy : public Engine::SceneComponent, public Common::ISpawnable, public Common::IDespawnable {
public:
    struct TransformState {
        Engine::Handle<Engine::Transform> _transform;
        Engine::Handle<Engine::Transform> _parent;
        Engine::Vector3 _position;
        Engine::Quaternion _rotation;
        Engine::Vector3 _scale;
        bool _active = true;
    };

    struct RigidbodyState {
        Engine::Handle<Engine::RigidBody> _rigidbody;
        bool _isKinematic = false;
        Engine::Vector3 _velocity;
        Engine::Vector3 _angularVelocity;
        float _mass = 1.0f;
        bool _useGravity = true;
        Engine::CollisionDetectionMode _collisionDetectionMode{};
    };

    RestoreHierarchy();
    RestoreHierarchy(const RestoreHierarchy& other);

    void OnSpawned(bool firstSpawn) override;
    void OnDespawned() override;

    bool restoreTransformsStates() const noexcept { return _restoreTransformsStates; }
    void SetRestoreTransformsStates(bool value) noexcept { _restoreTransformsStates = value; }
    bool restoreRigidbodyStates() const noexcept { return _restoreRigidbodyStates; }
    void SetRestoreRigidbodyStates(bool value) noexcept { _restoreRigidbodyStates = value; }

private:
    void Record();
    void Restore();

    bool _restoreTransformsStates = true;
    bool _restoreRigidbodyStates = true;
    std::vector<TransformState> _originalTransformStates;
    std::vector<RigidbodyState> _originalRigidbodyStates;
};

} // namespace Verrin::Scene
