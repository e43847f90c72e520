#pragma once
// One particle hitting a collider during a system's last step, in world space. The collider is held as a
// handle and reads as null once destroyed.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class Component;

struct ParticleCollisionEvent {
    // Where the particle met the surface.
    Vector3 intersection;
    // The surface normal there, unit length, facing the particle.
    Vector3 normal;
    // The particle's velocity as it hit.
    Vector3 velocity;

    Collider* collider() const noexcept;
    Component* colliderComponent() const noexcept;

    void SetCollider(Collider* collider) noexcept;

private:
    Handle<Collider> _collider;
};

} // namespace Engine
