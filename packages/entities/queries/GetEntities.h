#pragma once
// Which entities are inside a volume, and which entities carry a component.
//
//   auto inside = GetEntities::InsideSphere(centre, 2.0f);
//   for (Entity entity : inside) entity.Destroy();
//   inside.Dispose();
//
// A volume query runs one physics overlap (sphere, box, capsule or cone) on EntityLayerMask, maps each
// collider hit to the entity of the nearest proxy at or above the collider's object, and hands each
// entity out once: in the order of its highest-indexed hit, from the last hit of the overlap to the
// first. Hits without an entity are skipped; at most 1024 hits are looked at.
//
// The iterators are small values; every copy shares the query's pooled hit array, returned-entity set
// and collider grouping, which Dispose (on any one copy) gives back to their pools. Iterate a result
// once and dispose it once; a copy used after that throws ObjectDisposedException, and disposing again
// does nothing. Restarting (Reset) is not supported. In the steady state a query allocates nothing.
//
// The collider view (IncludingColliders) lists each entity's hit colliders, highest hit index first;
// they are grouped on the first use of any collider view of the query. Colliders destroyed at once
// (DestroyImmediate) while a result is walked must not be walked over. Main thread only.
#include <array>
#include <cstdint>
#include <span>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "packages/common/collections/EnumeratorIterator.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentIterator.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace Engine {
class Collider;
}

namespace Verrin::Entities::Query {

namespace Detail {
struct QueryState;
}

class GetEntities {
public:
    GetEntities() = delete;

    static constexpr int32_t ColliderArrayLength = 1024;
    using ColliderArray = std::array<Engine::Collider*, ColliderArrayLength>;

    // The layers every volume query tests; all layers until start-up sets the game's entity layers.
    // Both masks are kept in the engine's state.
    static int32_t EntityLayerMask() noexcept;
    static void SetEntityLayerMask(int32_t mask) noexcept;
    // The layers of the user's own body; none until start-up sets them.
    static int32_t UserEntityLayerMask() noexcept;
    static void SetUserEntityLayerMask(int32_t mask) noexcept;
    // EntityLayerMask without the user's layers, for other physics tests.
    static int32_t EntityLayerMaskWithoutUser() noexcept { return EntityLayerMask() & ~UserEntityLayerMask(); }

    class ColliderEntityIterator;
    class EntityIterator;
    struct EntityAndColliders;

    static EntityIterator InsideSphere(Engine::Vector3 center, float radius,
                                       Engine::QueryTriggerInteraction queryTriggerInteraction =
                                           Engine::QueryTriggerInteraction::Ignore);
    // Box and capsule queries use the engine's global trigger setting.
    static EntityIterator InsideBox(Engine::Vector3 center, Engine::Vector3 halfExtents);
    static EntityIterator InsideBox(Engine::Vector3 center, Engine::Vector3 halfExtents, Engine::Quaternion rotation);
    static EntityIterator InsideCapsule(Engine::Vector3 point0, Engine::Vector3 point1, float radius);
    // The cone of VerrinPhysics::OverlapCone: angle (degrees) from the axis, distance along it.
    static EntityIterator InsideCone(Engine::Vector3 origin, Engine::Vector3 direction, float distance, float angle,
                                     Engine::QueryTriggerInteraction queryTriggerInteraction =
                                         Engine::QueryTriggerInteraction::Ignore);

    // A hit array from the query pool, for a physics test of the caller's own that GetEnumerator then
    // walks (and gives back on Dispose).
    static ColliderArray* TakeColliderArray();
    // Walks the first `count` entries (clamped to the array) of an array from TakeColliderArray.
    // ArgumentNullException for a null array.
    static ColliderEntityIterator GetEnumerator(ColliderArray* colliders, int32_t count);

    // Every entity that has a T; entities disabled as a whole only when includeDisabled.
    template <class T>
    static Components::EntityComponentIterator WithComponent(bool includeDisabled = false) noexcept {
        return Components::EntityComponentsRegistry<T>::GetEntities(includeDisabled);
    }
    // The first entity WithComponent yields, else Entity::Null.
    template <class T>
    static Entity FirstWithComponent(bool includeDisabled = false) {
        Components::EntityComponentIterator::Enumerator e = WithComponent<T>(includeDisabled).GetEnumerator();
        return e.MoveNext() ? e.Current() : Entity::Null;
    }
};

// The walk over one query's hits, entity by entity, with each entity's hit colliders.
class GetEntities::ColliderEntityIterator {
public:
    class EntityCollidersIterator;

    ColliderEntityIterator() noexcept = default;

    bool MoveNext();
    EntityAndColliders Current() const;
    ColliderEntityIterator GetEnumerator() const noexcept { return *this; }
    Common::EnumeratorIterator<ColliderEntityIterator> begin() const {
        return Common::EnumeratorIterator<ColliderEntityIterator>(*this);
    }
    Common::EnumeratorSentinel end() const noexcept { return {}; }
    // NotSupportedException.
    [[noreturn]] void Reset();
    void Dispose() noexcept;

private:
    friend class GetEntities;
    friend class EntityIterator;
    ColliderEntityIterator(Detail::QueryState* state, uint32_t generation, int32_t count) noexcept
        : _state(state), _generation(generation), _currentIndex(count - 1) {}
    // The query's state; ObjectDisposedException once any copy was disposed; null for an empty iterator.
    Detail::QueryState* State() const;

    Detail::QueryState* _state = nullptr;
    uint32_t _generation = 0;
    int32_t _currentIndex = -1;
    Entity _currentEntity;
};

// The hit colliders of one entity of a query.
class GetEntities::ColliderEntityIterator::EntityCollidersIterator {
public:
    EntityCollidersIterator() noexcept = default;

    // The entity's hit colliders, highest hit index first; empty when it has none.
    std::span<Engine::Collider* const> Colliders() const;
    bool MoveNext();
    Engine::Collider* Current() const;
    EntityCollidersIterator GetEnumerator() const noexcept { return *this; }
    Common::EnumeratorIterator<EntityCollidersIterator> begin() const {
        return Common::EnumeratorIterator<EntityCollidersIterator>(*this);
    }
    Common::EnumeratorSentinel end() const noexcept { return {}; }
    // NotSupportedException.
    [[noreturn]] void Reset();
    // The point of the entity's hit colliders' bounds nearest to position (the first of equally near
    // ones); the position itself when the entity has no hit collider.
    Engine::Vector3 GetClosestPointOnBounds(Engine::Vector3 position) const;

private:
    friend class ColliderEntityIterator;
    explicit EntityCollidersIterator(const ColliderEntityIterator& iterator) noexcept : _iterator(iterator) {}

    int32_t _currentIndex = -1;
    ColliderEntityIterator _iterator;
};

struct GetEntities::EntityAndColliders {
    ::Verrin::Entities::Entity Entity;
    ColliderEntityIterator::EntityCollidersIterator Colliders;

    void Deconstruct(::Verrin::Entities::Entity& entity, ColliderEntityIterator::EntityCollidersIterator& colliders) const {
        entity = Entity;
        colliders = Colliders;
    }
};

// The entities of a query, without their colliders.
class GetEntities::EntityIterator {
public:
    EntityIterator() noexcept = default;
    EntityIterator(const ColliderEntityIterator& iterator) noexcept : _iterator(iterator) {}

    bool MoveNext() { return _iterator.MoveNext(); }
    Entity Current() const noexcept { return _iterator._currentEntity; }
    EntityIterator GetEnumerator() const noexcept { return *this; }
    Common::EnumeratorIterator<EntityIterator> begin() const { return Common::EnumeratorIterator<EntityIterator>(*this); }
    Common::EnumeratorSentinel end() const noexcept { return {}; }
    // The same walk with the colliders of each entity.
    ColliderEntityIterator IncludingColliders() const noexcept { return _iterator; }
    // NotSupportedException.
    [[noreturn]] void Reset() { _iterator.Reset(); }
    void Dispose() noexcept { _iterator.Dispose(); }

private:
    ColliderEntityIterator _iterator;
};

} // namespace Verrin::Entities::Query
