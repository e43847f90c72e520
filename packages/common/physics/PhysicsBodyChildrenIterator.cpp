/*
 * Walks a snapshot of the physics bodies in a subtree: the constructor fills a pooled list,
 * MoveNext advances an index over it, and Current reads at that index until Dispose hands the list
 * back.
 */
#include "packages/common/physics/PhysicsBodyChildrenIterator.h"

#include "packages/common/collections/CollectionPools.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"

namespace Verrin::Common {

PhysicsBodyChildrenIterator::PhysicsBodyChildrenIterator(const Engine::Transform& transform)
    : _physicsBodies(ListPool<PhysicsBody>::Get()) {
    TryGetPhysicsBodiesInChildren(transform, *_physicsBodies, false);
}

bool PhysicsBodyChildrenIterator::MoveNext() noexcept {
    if (_physicsBodies == nullptr) return false;
    const auto count = static_cast<int32_t>(_physicsBodies->size());
    // The index stops at the count: with two bodies it runs 0, 1, 2 and stays at 2, so further
    // calls keep returning false.
    if (_enumerator < count) ++_enumerator;
    return _enumerator < count;
}

const PhysicsBody& PhysicsBodyChildrenIterator::Current() const {
    static const PhysicsBody empty;
    if (_physicsBodies == nullptr || _enumerator < 0 || _enumerator >= static_cast<int32_t>(_physicsBodies->size()))
        return empty;
    return (*_physicsBodies)[static_cast<std::size_t>(_enumerator)];
}

void PhysicsBodyChildrenIterator::Dispose() {
    if (_physicsBodies == nullptr) return;
    ListPool<PhysicsBody>::Release(_physicsBodies);
    // Clearing the pointer makes a second Dispose on this same object do nothing; copies keep
    // their own pointer.
    _physicsBodies = nullptr;
    _enumerator = -1;
}

} // namespace Verrin::Common
