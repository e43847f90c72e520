/*
 * Keeps a list of collision reports, filled from a span or edited by index, and offers their mean
 * relative velocity. Positions are checked before the list is touched, so a bad index throws and
 * changes nothing. Searching and removing compare reports by content through SameReport and
 * SameContact, not by address.
 */
#include "packages/common/physics/CombinedCollisions.h"

#include <algorithm>
#include <string>

#include "engine/base/Exceptions.h"

namespace Verrin::Common {

using Engine::Collision;
using Engine::ContactPoint;

namespace {

// Compares without any tolerance, so contacts that differ only by rounding count as different.
bool SameContact(const ContactPoint& a, const ContactPoint& b) noexcept {
    return a.point.ExactlyEquals(b.point) && a.normal.ExactlyEquals(b.normal) && a.separation == b.separation &&
           a.impulse == b.impulse && a.thisCollider() == b.thisCollider() && a.otherCollider() == b.otherCollider();
}

bool SameReport(const Collision& a, const Collision& b) noexcept {
    if (a.collider() != b.collider() || a.thisCollider() != b.thisCollider() || a.body() != b.body() ||
        a.contactCount() != b.contactCount() || !a.relativeVelocity().ExactlyEquals(b.relativeVelocity()) ||
        !a.impulse().ExactlyEquals(b.impulse()))
        return false;
    // The contact counts were found equal above, which is why std::equal gets no end for the
    // second range. Contacts are paired by position: the same ones in another order do not match.
    const auto contactsA = a.contacts();
    const auto contactsB = b.contacts();
    return std::equal(contactsA.begin(), contactsA.end(), contactsB.begin(), SameContact);
}

} // namespace

CombinedCollisions::CombinedCollisions(std::span<const Collision> collisions)
    : _collisions(collisions.begin(), collisions.end()) {}

// Only reserves room; the list stays empty, so index 0 is still out of range afterwards.
CombinedCollisions::CombinedCollisions(int32_t capacity) {
    if (capacity < 0) throw Engine::ArgumentOutOfRangeException("capacity", "Non-negative number required.");
    _collisions.reserve(static_cast<std::size_t>(capacity));
}

// Plain mean, each report weighing the same whatever its contact count: x values of 2 and 4 give
// 3. An empty list divides zero by zero, which is NaN in IEEE arithmetic.
Engine::Vector3 CombinedCollisions::RelativeVelocity() const {
    Engine::Vector3 sum = Engine::Vector3::zero();
    for (const Collision& collision : _collisions) sum += collision.relativeVelocity();
    const auto count = static_cast<float>(_collisions.size());
    return {sum.x / count, sum.y / count, sum.z / count};
}

// The limit is exclusive and supplied by the caller, because inserting permits one position more
// than reading.
std::size_t CombinedCollisions::Checked(int32_t index, std::size_t limit) const {
    if (index < 0 || static_cast<std::size_t>(index) >= limit)
        throw Engine::ArgumentOutOfRangeException(
            "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
    return static_cast<std::size_t>(index);
}

// The reference points into the vector, so inserting or removing can invalidate it.
Collision& CombinedCollisions::operator[](int32_t index) { return _collisions[Checked(index, _collisions.size())]; }

const Collision& CombinedCollisions::operator[](int32_t index) const {
    return _collisions[Checked(index, _collisions.size())];
}

void CombinedCollisions::Insert(int32_t index, const Collision& collision) {
    // An index equal to the size appends: with three reports, 3 is accepted and 4 throws.
    const std::size_t at = Checked(index, _collisions.size() + 1);
    _collisions.insert(_collisions.begin() + static_cast<std::ptrdiff_t>(at), collision);
}

// Removes just the first equal report; later duplicates stay.
bool CombinedCollisions::Remove(const Collision& collision) {
    const int32_t index = IndexOf(collision);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
}

void CombinedCollisions::RemoveAt(int32_t index) {
    const std::size_t at = Checked(index, _collisions.size());
    _collisions.erase(_collisions.begin() + static_cast<std::ptrdiff_t>(at));
}

int32_t CombinedCollisions::IndexOf(const Collision& collision) const {
    for (std::size_t i = 0; i < _collisions.size(); ++i)
        if (SameReport(_collisions[i], collision)) return static_cast<int32_t>(i);
    return -1;
}

void CombinedCollisions::CopyTo(std::span<Collision> array, int32_t arrayIndex) const {
    if (arrayIndex < 0) throw Engine::ArgumentOutOfRangeException("arrayIndex", "Non-negative number required.");
    // Summed as std::size_t, so a large arrayIndex does not overflow int32_t. Two reports at index
    // 3 fill slots 3 and 4 of a five-slot array; three would need six slots and throw before
    // anything is copied.
    if (array.size() < static_cast<std::size_t>(arrayIndex) + _collisions.size())
        throw Engine::ArgumentException("Destination array was not long enough.", "array");
    std::copy(_collisions.begin(), _collisions.end(), array.begin() + arrayIndex);
}

} // namespace Verrin::Common
