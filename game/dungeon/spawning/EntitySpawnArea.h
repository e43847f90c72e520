#pragma once
// A spawn volume inside a tile template: a box (in the component's local space) over which the area
// spawner scatters what its list allows, its own weighted list of spawn tables, a density multiplier,
// how a pose is snapped and how it is turned.
//
// Poses: GetSpawnPoses(count) splits the box into exactly count leaves (each split halves the largest
// side of a leaf chosen at random among the whole ones, ties to x before y before z), then yields one
// pose per leaf, depth first: a random point of the leaf shrunk by 1 on every side when that leaves a
// box larger than the leaf's central quarter, else of that central quarter. The draws are, in order,
// the splits (all before the first pose), then per pose x, y, z and the turn. No overlap test is made;
// the snapping ray is the only physics query. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/spawning/SpawnableDungeonEntityProvider.h"

namespace WildWeave::Spawners {

enum class SpawnSnapping { None = 0, ToFloor = 1, ToWall = 2 };
enum class RotationBehavior { None = 0, Random = 1, LookForward = 2 };

struct SpawnPose {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
};

class EntitySpawnArea final : public Engine::SceneComponent {
public:
    // One node of the box's binary subdivision.
    class Node {
    public:
        explicit Node(Engine::Bounds bounds) : Bounds(bounds) {}
        Engine::Bounds Bounds;
        bool IsSplit = false;
        std::unique_ptr<Node> ChildA;
        std::unique_ptr<Node> ChildB;

        // Halves the largest side; nothing when split already.
        void Split();
        // This node when whole; else a whole child, the children taken in random order.
        Node& GetWholeChild();
        // The leaves, ChildA before ChildB.
        void CollectLeaves(std::vector<const Node*>& leaves) const;
    };

    // The lazy pose sequence of one area.
    class PoseSequence {
    public:
        // False when every pose has been yielded, or once the area is gone.
        bool Next(SpawnPose& pose);

    private:
        friend class EntitySpawnArea;
        PoseSequence(const EntitySpawnArea& area, int32_t count) : _area(&area), _count(count) {}
        Engine::Handle<const EntitySpawnArea> _area;
        int32_t _count;
        bool _built = false;
        std::unique_ptr<Node> _root;
        std::vector<const Node*> _leaves;
        std::size_t _next = 0;
    };

    const std::vector<WeightedProvider>& SpawnableEntities() const noexcept { return _spawnableEntities; }
    // Template data: the tables by key, resolved into SpawnableEntities when the copy wakes.
    const std::vector<SpawnTableKey>& spawnableEntityKeys() const noexcept { return _spawnableEntityKeys; }
    void SetSpawnableEntityKeys(std::vector<SpawnTableKey> keys) { _spawnableEntityKeys = std::move(keys); }
    void Awake() override;
    void SetSpawnableEntities(std::vector<WeightedProvider> entities) {
        _spawnableEntities = std::move(entities);
        _cache.Reset();
    }
    float DensityMultiplier() const noexcept { return _densityMultiplier; }
    void SetDensityMultiplier(float value) noexcept { _densityMultiplier = value; }
    Engine::Vector3 boundsCenter() const noexcept { return _bounds.center(); }
    void SetBoundsCenter(Engine::Vector3 center) noexcept { _bounds.SetCenter(center); }
    Engine::Vector3 boundsSize() const noexcept { return _bounds.size(); }
    void SetBoundsSize(Engine::Vector3 size) noexcept { _bounds.SetSize(size); }
    const Engine::Bounds& bounds() const noexcept { return _bounds; }
    SpawnSnapping spawnSnapping() const noexcept { return _spawnSnapping; }
    void SetSpawnSnapping(SpawnSnapping value) noexcept { _spawnSnapping = value; }
    RotationBehavior rotationBehavior() const noexcept { return _rotationBehavior; }
    void SetRotationBehavior(RotationBehavior value) noexcept { _rotationBehavior = value; }

    // The box size times the world scale, component-wise.
    Engine::Vector3 Size() const;

    // The chance of a provider within this area's list (the area's own cache).
    float GetChanceOfSpawning(const SpawnableDungeonEntityProvider& provider, float pathDepth);
    // Nothing for a count below 1. The area must outlive the sequence.
    PoseSequence GetSpawnPoses(int32_t count) const { return PoseSequence(*this, count); }
    SpawnPose GetRandomPoseInBounds(const Engine::Bounds& bounds) const;
    Engine::Vector3 Snap(Engine::Vector3 position) const;

    // The leaf box a pose is drawn in: shrunk by 1 when that stays larger than the central quarter.
    static Engine::Bounds ShrinkLeaf(const Engine::Bounds& leaf);

    static void CopyFields(const EntitySpawnArea& from, EntitySpawnArea& to);

private:
    std::vector<WeightedProvider> _spawnableEntities;
    std::vector<SpawnTableKey> _spawnableEntityKeys;
    Engine::Bounds _bounds{Engine::Vector3::zero(), Engine::Vector3::one()};
    float _densityMultiplier = 1.0f;
    SpawnSnapping _spawnSnapping = SpawnSnapping::None;
    RotationBehavior _rotationBehavior = RotationBehavior::Random;
    ProviderWeightCache _cache;
};

} // namespace WildWeave::Spawners
