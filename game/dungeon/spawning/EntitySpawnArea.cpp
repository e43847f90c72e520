/*
 * Turns a box and a count into spread-out world poses. PoseSequence splits the box into as many
 * leaves as poses are wanted, and each call to Next draws a point in one shrunken leaf, moves it
 * to world space, snaps it and turns it. The random draws happen in a fixed order, so adding,
 * dropping or moving one changes every later pose under the same seed.
 */
#include "game/dungeon/spawning/EntitySpawnArea.h"

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Transform.h"
#include "packages/common/math/VerrinMath.h"

namespace WildWeave::Spawners {

namespace {

// Longest reach of the snapping ray; a point with no surface within it stays where it was drawn.
constexpr float kSnapDistance = 10.0f;

// Axis numbers are 0 for x, 1 for y and anything else for z, here and in WithComponent.
float AxisOf(Engine::Vector3 v, int32_t axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

Engine::Vector3 WithComponent(Engine::Vector3 v, int32_t axis, float value) {
    if (axis == 0) v.x = value;
    else if (axis == 1) v.y = value;
    else v.z = value;
    return v;
}

} // namespace

// A box of size 8, 2, 4 is cut on x: both halves are 4 long and their centers lie 2 to either side
// of the old one, so together they fill the box exactly.
void EntitySpawnArea::Node::Split() {
    if (IsSplit) return;
    const Engine::Vector3 size = Bounds.size();
    const int32_t axis = Verrin::Common::VerrinMath::MaxAxis(size);
    const float side = AxisOf(size, axis);
    const Engine::Vector3 halved = WithComponent(size, axis, side * 0.5f);
    const Engine::Vector3 offset = WithComponent(Engine::Vector3::zero(), axis, side * 0.25f);
    ChildA = std::make_unique<Node>(Engine::Bounds(Bounds.center() - offset, halved));
    ChildB = std::make_unique<Node>(Engine::Bounds(Bounds.center() + offset, halved));
    IsSplit = true;
}

// Prefers a whole direct child to going deeper, which keeps the leaves similar in size. It draws
// once per split node visited and not at all for a whole one. The descent ends because each split
// node has two children and the deepest nodes are whole.
EntitySpawnArea::Node& EntitySpawnArea::Node::GetWholeChild() {
    if (!IsSplit) return *this;
    const bool aFirst = Engine::Random::value() > 0.5f;
    Node& first = aFirst ? *ChildA : *ChildB;
    Node& second = aFirst ? *ChildB : *ChildA;
    if (!first.IsSplit) return first;
    if (!second.IsSplit) return second;
    return first.GetWholeChild();
}

// The pointers refer into the tree, so they are good only while the root is alive.
void EntitySpawnArea::Node::CollectLeaves(std::vector<const Node*>& leaves) const {
    if (!IsSplit) {
        leaves.push_back(this);
        return;
    }
    ChildA->CollectLeaves(leaves);
    ChildB->CollectLeaves(leaves);
}

bool EntitySpawnArea::PoseSequence::Next(SpawnPose& pose) {
    const EntitySpawnArea* area = _area.Get();
    if (_count < 1 || area == nullptr) return false;
    if (!_built) {
        _built = true;
        _root = std::make_unique<Node>(area->_bounds);
        // The tree starts as one leaf and each split adds one, so count - 1 splits give count
        // leaves. A count of 1 makes no split and no draw here.
        for (int32_t i = 0; i < _count - 1; ++i) _root->GetWholeChild().Split();
        _root->CollectLeaves(_leaves);
    }
    if (_next >= _leaves.size()) return false;
    pose = area->GetRandomPoseInBounds(ShrinkLeaf(_leaves[_next++]->Bounds));
    return true;
}

Engine::Bounds EntitySpawnArea::ShrinkLeaf(const Engine::Bounds& leaf) {
    const Engine::Vector3 e = leaf.extents();
    const Engine::Vector3 s = e - Engine::Vector3::one();
    const Engine::Vector3 q = e * 0.25f;
    Engine::Bounds shrunk = leaf;
    // The sign tests are needed because squaring would make a negative extent look large. Extents
    // of 3 on each axis shrink to 2; extents of 1.2 would leave 0.2, less than the quarter 0.3, so
    // the quarter is used.
    const bool useS = s.x > 0.0f && s.y > 0.0f && s.z > 0.0f && s.sqrMagnitude() > q.sqrMagnitude();
    shrunk.SetExtents(useS ? s : q);
    return shrunk;
}

// Without keys the list is left alone, so tables already set survive waking.
void EntitySpawnArea::Awake() {
    if (_spawnableEntityKeys.empty()) return;
    SetSpawnableEntities(ResolveSpawnTables(_spawnableEntityKeys, sceneObject()));
}

Engine::Vector3 EntitySpawnArea::Size() const { return Engine::Vector3::Scale(_bounds.size(), transform().lossyScale()); }

float EntitySpawnArea::GetChanceOfSpawning(const SpawnableDungeonEntityProvider& provider, float pathDepth) {
    return SpawnableDungeonEntityCollectionExtensions::GetChanceOfSpawning(_spawnableEntities, provider, pathDepth, _cache);
}

SpawnPose EntitySpawnArea::GetRandomPoseInBounds(const Engine::Bounds& bounds) const {
    const Engine::Vector3 min = bounds.min();
    const Engine::Vector3 max = bounds.max();
    const float x = Engine::Random::Range(min.x, max.x);
    const float y = Engine::Random::Range(min.y, max.y);
    const float z = Engine::Random::Range(min.z, max.z);
    SpawnPose pose;
    // The point is drawn in local space and has to be in world space before Snap, whose ray
    // directions are world directions.
    pose.position = Snap(transform().TransformPoint(Engine::Vector3(x, y, z)));
    switch (_rotationBehavior) {
        case RotationBehavior::None: pose.rotation = Engine::Quaternion::identity(); break;
        case RotationBehavior::Random: {
            // Drawn only in this mode and after the position, so changing a volume's rotation mode
            // shifts the draws of its later poses.
            const float angle = Engine::Random::Range(0.0f, 360.0f);
            pose.rotation = Engine::Quaternion::LookRotation(Engine::Quaternion::AngleAxis(angle, Engine::Vector3::up()) *
                                                             Engine::Vector3::forward());
            break;
        }
        case RotationBehavior::LookForward: pose.rotation = Engine::Quaternion::LookRotation(transform().forward()); break;
    }
    return pose;
}

// ToFloor casts along world down, whatever the volume's tilt; ToWall casts backwards along its
// forward axis. Trigger colliders are ignored, so they never catch a pose.
Engine::Vector3 EntitySpawnArea::Snap(Engine::Vector3 position) const {
    Engine::Vector3 direction;
    if (_spawnSnapping == SpawnSnapping::ToFloor) direction = Engine::Vector3::down();
    else if (_spawnSnapping == SpawnSnapping::ToWall) direction = -transform().forward();
    else return position;
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(position, direction, hit, kSnapDistance, Engine::Physics::AllLayers,
                                 Engine::QueryTriggerInteraction::Ignore))
        return hit.point;
    return position;
}

void EntitySpawnArea::CopyFields(const EntitySpawnArea& from, EntitySpawnArea& to) {
    to._spawnableEntities = from._spawnableEntities;
    to._bounds = from._bounds;
    to._densityMultiplier = from._densityMultiplier;
    to._spawnSnapping = from._spawnSnapping;
    to._rotationBehavior = from._rotationBehavior;
}

} // namespace WildWeave::Spawners
