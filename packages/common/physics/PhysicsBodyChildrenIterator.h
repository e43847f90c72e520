#pragma once
// The bodies of the active part of a subtree, collected into a list borrowed from ListPool when the
// iterator is made. MoveNext, then Current; GetEnumerator (and a range-for) walks a copy, so the iterator
// itself stays where it is. Copies share the list: dispose exactly one of them, exactly once, which ends
// the enumeration and gives the list back.
#include <cstdint>
#include <vector>

#include "packages/common/collections/EnumeratorIterator.h"
#include "packages/common/physics/PhysicsBody.h"

namespace Engine {
class Transform;
}

namespace Verrin::Common {

class PhysicsBodyChildrenIterator {
public:
    explicit PhysicsBodyChildrenIterator(const Engine::Transform& transform);

    PhysicsBodyChildrenIterator GetEnumerator() const noexcept { return *this; }
    bool MoveNext() noexcept;
    // The empty body before the first MoveNext, after the last one and once disposed.
    const PhysicsBody& Current() const;
    void Dispose();

    EnumeratorIterator<PhysicsBodyChildrenIterator> begin() const {
        return EnumeratorIterator<PhysicsBodyChildrenIterator>(*this);
    }
    EnumeratorSentinel end() const noexcept { return {}; }

private:
    std::vector<PhysicsBody>* _physicsBodies = nullptr;
    // The list enumerator's position: -1 before the first element.
    int32_t _enumerator = -1;
};

} // namespace Verrin::Common
