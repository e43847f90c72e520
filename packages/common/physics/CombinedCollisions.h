#pragma once
// A list of collision reports with their averaged relative velocity (the hand colliders gather the
// reports of one contact across several colliders). The list operations work on copies of the reports;
// two reports are the same when every field is (colliders, bodies, contacts, velocity, impulse).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

namespace Verrin::Common {

class CombinedCollisions {
public:
    using iterator = std::vector<Engine::Collision>::iterator;
    using const_iterator = std::vector<Engine::Collision>::const_iterator;

    CombinedCollisions() = default;
    explicit CombinedCollisions(std::span<const Engine::Collision> collisions);
    // ArgumentOutOfRangeException ("capacity") for a negative capacity.
    explicit CombinedCollisions(int32_t capacity);

    // The relative velocities summed and divided per component by the count: NaN for an empty list.
    Engine::Vector3 RelativeVelocity() const;

    int32_t Count() const noexcept { return static_cast<int32_t>(_collisions.size()); }
    bool IsReadOnly() const noexcept { return false; }
    // ArgumentOutOfRangeException ("index") outside 0..Count-1.
    Engine::Collision& operator[](int32_t index);
    const Engine::Collision& operator[](int32_t index) const;
    void Add(const Engine::Collision& collision) { _collisions.push_back(collision); }
    // ArgumentOutOfRangeException ("index") outside 0..Count.
    void Insert(int32_t index, const Engine::Collision& collision);
    // Removes the first equal report; false when there is none.
    bool Remove(const Engine::Collision& collision);
    // ArgumentOutOfRangeException ("index") outside 0..Count-1.
    void RemoveAt(int32_t index);
    // -1 when absent.
    int32_t IndexOf(const Engine::Collision& collision) const;
    bool Contains(const Engine::Collision& collision) const { return IndexOf(collision) >= 0; }
    // ArgumentOutOfRangeException ("arrayIndex") for a negative index, ArgumentException when the reports
    // do not fit from arrayIndex on.
    void CopyTo(std::span<Engine::Collision> array, int32_t arrayIndex) const;
    void Clear() noexcept { _collisions.clear(); }

    iterator begin() noexcept { return _collisions.begin(); }
    iterator end() noexcept { return _collisions.end(); }
    const_iterator begin() const noexcept { return _collisions.begin(); }
    const_iterator end() const noexcept { return _collisions.end(); }

private:
    std::size_t Checked(int32_t index, std::size_t limit) const;

    std::vector<Engine::Collision> _collisions;
};

} // namespace Verrin::Common
