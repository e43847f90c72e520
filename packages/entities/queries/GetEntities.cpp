/*
 * Turns the colliders found by a physics overlap into a walk over distinct entities, each with the
 * colliders that were hit. A query borrows an array from a pool, lets physics fill it, and wraps
 * it in a pooled state that the copies of its iterator share. Entities are resolved from the last
 * hit to the first as the walk needs them, and colliders are grouped by entity only when somebody
 * asks for them. Dispose gives everything back to the pools and raises the generation, after which
 * the remaining copies throw when used.
 */
#include "packages/entities/queries/GetEntities.h"

#include <algorithm>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "packages/common/collections/ObjectPool.h"
#include "packages/common/physics/VerrinPhysics.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::Entities::Query {

using Engine::Collider;
using ColliderList = std::vector<Collider*>;

namespace Detail {

// What the copies of one query's iterators share. Pooled: the set and the map draw their nodes from a
// pool resource of their own, so clearing them and filling them again allocates nothing once warm.
struct QueryState {
    // Held by the query from GetEnumerator until Dispose returns it to its pool; only the first
    // count entries are read.
    GetEntities::ColliderArray* _colliders = nullptr;
    int32_t count = 0;
    // Raised on every take and every dispose, so that a stale copy is told apart from the live query.
    uint32_t generation = 0;

    // The entity of each hit, resolved from the top down on demand: entries at lowestResolved and
    // above are filled (Null for a hit without an entity).
    std::array<Entity, GetEntities::ColliderArrayLength> hitEntities{};
    int32_t lowestResolved = 0;

    // Must be declared before the set and the map: they are built with its address and, since
    // members are destroyed in reverse order, they free their nodes before it goes.
    std::pmr::unsynchronized_pool_resource nodes;
    // Shared by all copies of the iterator, so an entity given out through one copy is not given
    // out again through another.
    std::pmr::unordered_set<Entity> _entitiesReturned{&nodes};
    // The lists are borrowed from a pool through raw pointers, so they must be handed back before
    // the map is cleared.
    std::pmr::unordered_map<Entity, ColliderList*> _entityColliders{&nodes};
    bool grouped = false;

    // The index must lie from 0 to count - 1. With five hits, asking for index 3 first resolves 4
    // and then 3; asking for 4 later reads the stored answer. Each hit is looked up once per
    // query, so its entity stays the same throughout the walk.
    Entity EntityAt(int32_t index) {
        while (lowestResolved > index) {
            --lowestResolved;
            Entity entity;
            const Collider* collider = (*_colliders)[static_cast<std::size_t>(lowestResolved)];
            if (collider == nullptr || !TryGetEntity(static_cast<const Engine::Component&>(*collider), entity))
                entity = Entity::Null;
            hitEntities[static_cast<std::size_t>(lowestResolved)] = entity;
        }
        return hitEntities[static_cast<std::size_t>(index)];
    }

    void Group();
    // Gives null for an entity without hits, and for the null entity, which grouping leaves out.
    const ColliderList* CollidersOf(Entity entity) {
        Group();
        auto it = _entityColliders.find(entity);
        return it == _entityColliders.end() ? nullptr : it->second;
    }
};

} // namespace Detail

namespace {

struct Pools {
    Common::ObjectPool<GetEntities::ColliderArray> _colliderArrays;
    Common::ObjectPool<Detail::QueryState> _queryStates;
    Common::ObjectPool<ColliderList> _colliderListPool;
};

// Created on first use and shared by all queries.
Pools& P() {
    static Pools pools;
    return pools;
}

// Takes ownership back from the raw pointer, so the caller must not use the array afterwards.
void ReturnColliderArray(GetEntities::ColliderArray* array) noexcept {
    if (array != nullptr) P()._colliderArrays.Dispose(std::unique_ptr<GetEntities::ColliderArray>(array));
}

// Owns the array until GetEnumerator takes it over. If the overlap throws, the array goes back to
// the pool before the exception travels on. The span covers the whole array, so its length limits
// how many hits a query can report.
template <class TQuery>
GetEntities::EntityIterator Run(TQuery&& overlap) {
    GetEntities::ColliderArray* array = GetEntities::TakeColliderArray();
    int32_t count = 0;
    try {
        count = overlap(std::span<Collider*>(*array));
    } catch (...) {
        ReturnColliderArray(array);
        throw;
    }
    return GetEntities::GetEnumerator(array, count);
}


struct GetEntitiesStaticState {
    // All bits are set, so queries cover every layer until a mask is chosen.
    int32_t entityLayerMask = -1;
    int32_t userEntityLayerMask = 0;
};

GetEntitiesStaticState& GetEntitiesStatics() {
    return Engine::EngineState::Get<GetEntitiesStaticState>(Engine::TeardownRank::Services);
}

} // namespace

int32_t GetEntities::EntityLayerMask() noexcept { return GetEntitiesStatics().entityLayerMask; }

void GetEntities::SetEntityLayerMask(int32_t mask) noexcept { GetEntitiesStatics().entityLayerMask = mask; }

int32_t GetEntities::UserEntityLayerMask() noexcept { return GetEntitiesStatics().userEntityLayerMask; }

void GetEntities::SetUserEntityLayerMask(int32_t mask) noexcept { GetEntitiesStatics().userEntityLayerMask = mask; }

// Runs at most once per query and resolves all hits, so a walk still under way then finds its
// entities ready. It goes from the last hit down, as MoveNext does: for hits belonging to A, B, A,
// the list of A holds hit 2 and then hit 0.
void Detail::QueryState::Group() {
    if (grouped) return;
    grouped = true;
    for (int32_t i = count - 1; i >= 0; --i) {
        const Entity entity = EntityAt(i);
        if (entity.IsNull()) continue;
        auto [it, inserted] = _entityColliders.try_emplace(entity, nullptr);
        if (inserted) {
            // The map holds the list from here until Dispose. A pooled list may still have entries
            // from an earlier query, hence the clear.
            it->second = P()._colliderListPool.Get().release();
            it->second->clear();
        }
        it->second->push_back((*_colliders)[static_cast<std::size_t>(i)]);
    }
}

// ---- Queries --------------------------------------------------------------------------------------

GetEntities::ColliderArray* GetEntities::TakeColliderArray() {
    WW_ASSERT_MAIN_THREAD("GetEntities::TakeColliderArray");
    // The caller owns the array until it passes it to GetEnumerator.
    return P()._colliderArrays.Get().release();
}

// Takes over the array. A null array is refused before a state is borrowed, so nothing has to be
// given back.
GetEntities::ColliderEntityIterator GetEntities::GetEnumerator(ColliderArray* colliders, int32_t count) {
    WW_ASSERT_MAIN_THREAD("GetEntities::GetEnumerator");
    if (colliders == nullptr) throw Engine::ArgumentNullException("colliders");
    Detail::QueryState* state = P()._queryStates.Get().release();
    state->_colliders = colliders;
    // A negative count becomes 0 and gives an empty walk; one beyond the array's length is cut to
    // it.
    state->count = std::clamp(count, 0, ColliderArrayLength);
    // Marks all hits as unresolved, so entities left in the state by an earlier query are
    // overwritten before they are read.
    state->lowestResolved = state->count;
    state->_entitiesReturned.clear();
    state->_entityColliders.clear();
    state->grouped = false;
    // A new state goes to 1 here, to 2 on Dispose and to 3 on its next use, so a copy from the
    // first query, still holding 1, no longer matches.
    ++state->generation;
    return ColliderEntityIterator(state, state->generation, state->count);
}

GetEntities::EntityIterator GetEntities::InsideSphere(Engine::Vector3 center, float radius,
                                                      Engine::QueryTriggerInteraction queryTriggerInteraction) {
    WW_ASSERT_MAIN_THREAD("GetEntities::InsideSphere");
    return Run([&](std::span<Collider*> results) {
        // The layer mask is read when the query runs; changing it later does not affect hits
        // already collected.
        return Engine::Physics::OverlapSphereNonAlloc(center, radius, results, EntityLayerMask(), queryTriggerInteraction);
    });
}

GetEntities::EntityIterator GetEntities::InsideBox(Engine::Vector3 center, Engine::Vector3 halfExtents) {
    WW_ASSERT_MAIN_THREAD("GetEntities::InsideBox");
    return InsideBox(center, halfExtents, Engine::Quaternion::identity());
}

GetEntities::EntityIterator GetEntities::InsideBox(Engine::Vector3 center, Engine::Vector3 halfExtents,
                                                   Engine::Quaternion rotation) {
    WW_ASSERT_MAIN_THREAD("GetEntities::InsideBox");
    return Run([&](std::span<Collider*> results) {
        // Box and capsule queries follow the global trigger setting, while sphere and cone queries
        // let the caller choose.
        return Engine::Physics::OverlapBoxNonAlloc(center, halfExtents, results, rotation, EntityLayerMask(),
                                                   Engine::QueryTriggerInteraction::UseGlobal);
    });
}

GetEntities::EntityIterator GetEntities::InsideCapsule(Engine::Vector3 point0, Engine::Vector3 point1, float radius) {
    WW_ASSERT_MAIN_THREAD("GetEntities::InsideCapsule");
    return Run([&](std::span<Collider*> results) {
        return Engine::Physics::OverlapCapsuleNonAlloc(point0, point1, radius, results, EntityLayerMask(),
                                                       Engine::QueryTriggerInteraction::UseGlobal);
    });
}

GetEntities::EntityIterator GetEntities::InsideCone(Engine::Vector3 origin, Engine::Vector3 direction, float distance,
                                                    float angle, Engine::QueryTriggerInteraction queryTriggerInteraction) {
    WW_ASSERT_MAIN_THREAD("GetEntities::InsideCone");
    return Run([&](std::span<Collider*> results) {
        return Common::VerrinPhysics::OverlapCone(origin, direction, distance, angle, results, EntityLayerMask(),
                                                  queryTriggerInteraction);
    });
}

// ---- The walk -------------------------------------------------------------------------------------

Detail::QueryState* GetEntities::ColliderEntityIterator::State() const {
    // An iterator without a state behaves like an empty query; one whose query was disposed throws
    // instead.
    if (_state == nullptr) return nullptr;
    if (_state->generation != _generation)
        throw Engine::ObjectDisposedException("The query was disposed; its iterators cannot be used.");
    return _state;
}

// For hits belonging to A, B, none, A, the walk gives A from the last hit, skips the one without
// an entity, gives B, drops the second A and ends.
bool GetEntities::ColliderEntityIterator::MoveNext() {
    Detail::QueryState* state = State();
    if (state == nullptr) return false;
    while (_currentIndex >= 0) {
        const Entity entity = state->EntityAt(_currentIndex);
        // Stepping before the checks lets both a skip and a return carry on from the next lower
        // hit.
        --_currentIndex;
        if (entity.IsNull()) continue;
        if (state->_entitiesReturned.insert(entity).second) {
            _currentEntity = entity;
            return true;
        }
    }
    _currentEntity = Entity::Null;
    return false;
}

GetEntities::EntityAndColliders GetEntities::ColliderEntityIterator::Current() const {
    // Nothing is grouped here, so a caller who wants only the entity does not pay for it.
    return EntityAndColliders{_currentEntity, EntityCollidersIterator(*this)};
}

void GetEntities::ColliderEntityIterator::Reset() {
    throw Engine::NotSupportedException("A query's iterator cannot be restarted.");
}

void GetEntities::ColliderEntityIterator::Dispose() noexcept {
    Detail::QueryState* state = _state;
    // Makes a repeated Dispose, or one from another copy, do nothing; otherwise the same array and
    // state would enter their pools twice.
    if (state == nullptr || state->generation != _generation) return;
    Pools& pools = P();
    ReturnColliderArray(state->_colliders);
    state->_colliders = nullptr;
    for (auto& [entity, list] : state->_entityColliders)
        pools._colliderListPool.Dispose(std::unique_ptr<ColliderList>(list));
    state->_entityColliders.clear();
    // Raised before the state goes back to its pool, so the other copies are already stale when a
    // new query can take it.
    ++state->generation;
    pools._queryStates.Dispose(std::unique_ptr<Detail::QueryState>(state));
}

// ---- The colliders of one entity ------------------------------------------------------------------

std::span<Collider* const> GetEntities::ColliderEntityIterator::EntityCollidersIterator::Colliders() const {
    // The state is checked on every access, so use after Dispose throws. The returned span views a
    // pooled list and holds only until then.
    Detail::QueryState* state = _iterator.State();
    if (state == nullptr) return {};
    const ColliderList* list = state->CollidersOf(_iterator._currentEntity);
    if (list == nullptr) return {};
    return std::span<Collider* const>(list->data(), list->size());
}

bool GetEntities::ColliderEntityIterator::EntityCollidersIterator::MoveNext() {
    const std::span<Collider* const> colliders = Colliders();
    // Advances even at the end, which leaves the index past the last collider, where Current
    // throws.
    ++_currentIndex;
    return _currentIndex < static_cast<int32_t>(colliders.size());
}

Collider* GetEntities::ColliderEntityIterator::EntityCollidersIterator::Current() const {
    const std::span<Collider* const> colliders = Colliders();
    if (_currentIndex < 0 || _currentIndex >= static_cast<int32_t>(colliders.size()))
        throw Engine::InvalidOperationException("The collider iterator is not on a collider.");
    return colliders[static_cast<std::size_t>(_currentIndex)];
}

void GetEntities::ColliderEntityIterator::EntityCollidersIterator::Reset() {
    throw Engine::NotSupportedException("A query's collider iterator cannot be restarted.");
}

Engine::Vector3 GetEntities::ColliderEntityIterator::EntityCollidersIterator::GetClosestPointOnBounds(
    Engine::Vector3 position) const {
    const std::span<Collider* const> colliders = Colliders();
    // With no colliders the given position comes back unchanged, so a caller cannot tell this from
    // a point that lies on the bounds.
    if (colliders.empty()) return position;
    Engine::Vector3 best = colliders[0]->ClosestPointOnBounds(position);
    float bestDistance = (best - position).sqrMagnitude();
    for (std::size_t i = 1; i < colliders.size(); ++i) {
        const Engine::Vector3 point = colliders[i]->ClosestPointOnBounds(position);
        const float distance = (point - position).sqrMagnitude();
        // Squared distances order the same way as real ones and need no root: points 3 and 2 units
        // away compare as 9 and 4, so the second wins. On a tie the earlier collider's point
        // stays.
        if (distance < bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace Verrin::Entities::Query
