/*
 * Gives read access to a recorded collision, resolving the stored handles on each call, so callers
 * must be ready for null. Contacts are bounded by _contactCount.
 */
#include "engine/physics/Collision.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBodyHost.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

Collider* ContactPoint::thisCollider() const noexcept { return _thisCollider.Get(); }
Collider* ContactPoint::otherCollider() const noexcept { return _otherCollider.Get(); }

Collider* Collision::collider() const noexcept { return _collider.Get(); }
Collider* Collision::thisCollider() const noexcept { return _thisCollider.Get(); }
RigidBody* Collision::rigidbody() const noexcept { return _rigidbody.Get(); }
Component* Collision::body() const noexcept { return _body.Get(); }

ArticulationBody* Collision::articulationBody() const noexcept {
    // The body is stored as a Component, so the host interface is reached by a cross cast; a null
    // body also yields null.
    auto* host = dynamic_cast<PhysicsBodyHost*>(_body.Get());
    return host == nullptr ? nullptr : host->asArticulationBody();
}

// The body takes precedence, so a collider on a child object reports its body's transform. The
// collider's own is used when there is no body.
Transform* Collision::transform() const noexcept {
    if (Component* b = _body.Get()) return &b->transform();
    if (Collider* c = _collider.Get()) return &c->transform();
    return nullptr;
}

SceneObject* Collision::sceneObject() const noexcept {
    if (Component* b = _body.Get()) return &b->sceneObject();
    if (Collider* c = _collider.Get()) return &c->sceneObject();
    return nullptr;
}

const ContactPoint& Collision::GetContact(int32_t index) const {
    // With three contacts, indices 0 to 2 pass and 3 throws.
    if (index < 0 || index >= _contactCount)
        throw ArgumentOutOfRangeException("index", "Contact index " + std::to_string(index) + " is outside 0.." +
                                                       std::to_string(_contactCount - 1) + ".");
    return _contacts[static_cast<std::size_t>(index)];
}

int32_t Collision::GetContacts(std::span<ContactPoint> out) const noexcept {
    // The smaller size wins: seven contacts into a span of four copies the first four and returns
    // 4.
    const auto n = std::min(out.size(), static_cast<std::size_t>(_contactCount));
    std::copy_n(_contacts.begin(), n, out.begin());
    return static_cast<int32_t>(n);
}

} // namespace Engine
