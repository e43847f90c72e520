#pragma once
// Forward declarations of the physics layer's main types.

namespace Engine {

class Physics;
class Collider;
class BoxCollider;
class SphereCollider;
class CapsuleCollider;
class MeshCollider;
class RigidBody;
class ArticulationBody;
class Joint;
class FixedJoint;
class ConfigurableJoint;
class PhysicMaterial;
class Collision;
struct ContactPoint;
struct RaycastHit;
struct RaycastCommand;

} // namespace Engine
