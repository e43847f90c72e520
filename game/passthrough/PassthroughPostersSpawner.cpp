/*
 * Shares a limited set of posters among the walls by a raffle, then spreads each wall's share
 * along its width. Control runs from the scene manager's event, or from the debug command, into
 * PlacePosters, which counts posters per wall; GetSpawnPoses cuts a wall into that many boxes with
 * a temporary Node tree, and SpawnPoster makes the entity for one pose. _subscribedTo records the
 * manager that holds the callback, apart from the configured _sceneManager. _spawnedPosters
 * gathers handles so that the debug command can destroy the old posters first.
 */
#include "game/passthrough/PassthroughPostersSpawner.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentTypes.h"
#include "game/courtyard/PosterTextureComponent.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Passthrough {

namespace {
using Loaded = Engine::Delegate<void()>;
}

// ---- Node ----

void PassthroughPostersSpawner::Node::Split() {
    if (IsSplit()) return;
    const Engine::Vector3 center = _bounds.center();
    const Engine::Vector3 extents = _bounds.extents();
    const float width = extents.x * 2.0f;
    const Engine::Vector3 size(width * 0.5f, extents.y * 2.0f, extents.z * 2.0f);
    // A box 4 wide centred on x = 0 gives two boxes 2 wide centred on -1 and +1, so the halves
    // meet at the parent's centre and cover it without overlap.
    _childA = std::make_unique<Node>(Engine::Bounds(Engine::Vector3(center.x - width / 4.0f, center.y, center.z), size));
    _childB = std::make_unique<Node>(Engine::Bounds(Engine::Vector3(center.x + width / 4.0f, center.y, center.z), size));
}

void PassthroughPostersSpawner::Node::ReturnChildrenInRandomOrder(Node*& first, Node*& second) const {
    if (Engine::Random::value() > 0.5f) {
        first = _childA.get();
        second = _childB.get();
    } else {
        first = _childB.get();
        second = _childA.get();
    }
}

PassthroughPostersSpawner::Node* PassthroughPostersSpawner::Node::GetWholeChild() {
    Node* node = this;
    // A leaf child is taken before any deeper node, so after the root's first two splits the third
    // falls on the child that is still whole: four posters always get four equal quarters. The
    // walk ends because a split node has both children and the tree is finite.
    while (node->IsSplit()) {
        Node* first = nullptr;
        Node* second = nullptr;
        node->ReturnChildrenInRandomOrder(first, second);
        if (!first->IsSplit()) return first;
        if (!second->IsSplit()) return second;
        node = first;
    }
    return node;
}

std::vector<Engine::Bounds> PassthroughPostersSpawner::Node::GetBounds() const {
    std::vector<Engine::Bounds> leaves;
    CollectBounds(leaves);
    return leaves;
}

void PassthroughPostersSpawner::Node::CollectBounds(std::vector<Engine::Bounds>& into) const {
    if (!IsSplit()) {
        into.push_back(_bounds);
        return;
    }
    _childA->CollectBounds(into);
    _childB->CollectBounds(into);
}

// ---- The spawner ----

PassthroughPostersSpawner::PassthroughPostersSpawner() {
    static const bool registered =
        (Engine::ComponentTypes::Register<PassthroughPostersSpawner>(&PassthroughPostersSpawner::CopyFields), true);
    (void)registered;
}

void PassthroughPostersSpawner::CopyFields(const PassthroughPostersSpawner& from, PassthroughPostersSpawner& to) {
    // The editor data is copied, but not the spawned posters or the subscription, which belong to
    // the instance that made them.
    to._posterPrefab = from._posterPrefab;
    to._posterTextures = from._posterTextures;
    to._sceneManager = from._sceneManager;
    to._spawnHeight = from._spawnHeight;
    to._padding = from._padding;
    to._zOffset = from._zOffset;
}

void PassthroughPostersSpawner::SetSceneManager(Engine::HeadsetSceneManager* manager) {
    const bool listening = !_subscribedTo.IsNull();
    if (listening) Unsubscribe();
    // The new manager is stored between the two calls because Subscribe reads _sceneManager, and
    // it refuses to add a handler while _subscribedTo still points at a live manager.
    _sceneManager = Engine::Handle<Engine::HeadsetSceneManager>(manager);
    if (listening) Subscribe();
}

void PassthroughPostersSpawner::OnEnable() { Subscribe(); }
void PassthroughPostersSpawner::OnDisable() { Unsubscribe(); }

void PassthroughPostersSpawner::Subscribe() {
    Engine::HeadsetSceneManager* manager = _sceneManager.Get();
    if (manager == nullptr || !_subscribedTo.IsNull()) return;
    manager->SceneModelLoadedSuccessfully().Add(Loaded::From<&PassthroughPostersSpawner::OnSceneModelLoaded>(this));
    _subscribedTo = _sceneManager;
}

void PassthroughPostersSpawner::Unsubscribe() {
    // The handler is taken off the manager it was added to, even if _sceneManager has changed
    // since. A manager already destroyed resolves to null and needs no removal.
    if (Engine::HeadsetSceneManager* manager = _subscribedTo.Get())
        manager->SceneModelLoadedSuccessfully().Remove(Loaded::From<&PassthroughPostersSpawner::OnSceneModelLoaded>(this));
    _subscribedTo = Engine::Handle<Engine::HeadsetSceneManager>();
}

void PassthroughPostersSpawner::OnSceneModelLoaded() { PlacePosters(); }

void PassthroughPostersSpawner::DebugSpawnPosters() {
    for (const Engine::Handle<Engine::SceneObject>& poster : _spawnedPosters)
        if (Engine::SceneObject* object = poster.Get()) Engine::Object::Destroy(object);
    // Emptied before placing, because SpawnPoster appends to this list.
    _spawnedPosters.clear();
    PlacePosters();
}

void PassthroughPostersSpawner::PlacePosters() {
    const Engine::HeadsetSceneManager* manager = _sceneManager.Get();
    if (manager == nullptr) return;
    // Padding is the divisor below. At 0 a wall's ticket count would be infinite and the loop that
    // hands out tickets would not end.
    if (!std::isfinite(_padding) || _padding <= 0.0f) {
        Engine::Log::Warning("The posters need a padding above 0 to share the walls out; none were placed.", this);
        return;
    }
    // Handles: a spawned poster's components may change the room before the next wall is read.
    const std::vector<Engine::Handle<Engine::ScenePlane>> walls = manager->roomLayout().Walls;

    std::vector<int32_t>* tickets = Common::ListPool<int32_t>::Get();
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const Engine::ScenePlane* wall = walls[i].Get();
        if (wall == nullptr) continue;
        // With a padding of 1, a wall 3.5 wide has m = 2.5 and gets tickets at 0, 1 and 2, so
        // three; a wall 1 wide has m = 0 and gets none.
        const float m = (wall->Width() - _padding) / _padding;
        for (float given = 0.0f; given < m; given += 1.0f) tickets->push_back(static_cast<int32_t>(i));
    }
    Common::RandomUtil::Shuffle(*tickets);
    const std::size_t taken = std::min(tickets->size(), _posterTextures.size());

    std::vector<std::pair<int32_t, int32_t>> perWall;
    for (std::size_t k = 0; k < taken; ++k) {
        const int32_t wall = (*tickets)[k];
        // A linear search over a vector keeps the walls in the order of their first ticket:
        // tickets 2, 0, 2 become (2, 2 posters) and (0, 1 poster).
        auto found = std::find_if(perWall.begin(), perWall.end(), [wall](const auto& p) { return p.first == wall; });
        if (found == perWall.end())
            perWall.emplace_back(wall, 1);
        else
            ++found->second;
    }
    // The list goes back to the pool here, so tickets must not be used below; perWall holds all
    // that is still needed.
    Common::ListPool<int32_t>::Release(tickets);

    int32_t texture = 0;
    for (const auto& [wallIndex, count] : perWall) {
        const Engine::ScenePlane* wall = walls[static_cast<std::size_t>(wallIndex)].Get();
        if (wall == nullptr) continue;
        // The counts add up to taken, which is at most the number of textures, so the running
        // index stays in range. A wall that has gone uses up no texture.
        for (const Engine::Pose& pose : GetSpawnPoses(*wall, count)) SpawnPoster(texture++, pose);
    }
}

std::vector<Engine::Pose> PassthroughPostersSpawner::GetSpawnPoses(const Engine::ScenePlane& wall, int32_t count) const {
    std::vector<Engine::Pose> poses;
    if (count < 1) return poses;
    const Engine::Vector2 dimensions = wall.Dimensions();
    Node root(Engine::Bounds(Engine::Vector3::zero(), Engine::Vector3(dimensions.x, dimensions.y, 0.0f)));
    // Each split turns one leaf into two, so count - 1 splits leave exactly count boxes.
    for (int32_t i = 1; i < count; ++i) root.GetWholeChild()->Split();
    for (const Engine::Bounds& box : root.GetBounds()) poses.push_back(GetRandomPoseInBounds(wall.transform(), box));
    return poses;
}

float PassthroughPostersSpawner::UsableHalfWidth(float halfWidth) {
    // A half-width of 2 gives max(1, 0.5) = 1, and 0.8 gives 0.2. Just above 1 the quarter wins,
    // as 1.2 gives max(0.2, 0.3) = 0.3, so the range does not shrink to nothing there.
    return halfWidth > 1.0f ? std::max(halfWidth - 1.0f, halfWidth * 0.25f) : halfWidth * 0.25f;
}

Engine::Pose PassthroughPostersSpawner::GetRandomPoseInBounds(const Engine::Transform& wall, const Engine::Bounds& box) const {
    const float usable = UsableHalfWidth(box.extents().x);
    // The box is centred on the wall's origin in y, so -extents.y is its bottom edge: on a wall
    // 2.5 high, a spawn height of 1.4 gives a local y of 0.15.
    const Engine::Vector3 local(box.center().x + Engine::Random::Range(-usable, usable), _spawnHeight - box.extents().y, _zOffset);
    return Engine::Pose(wall.TransformPoint(local), wall.rotation());
}

void PassthroughPostersSpawner::SpawnPoster(int32_t textureIndex, const Engine::Pose& pose) {
    // This method is public, so the index is checked here as well as being kept in range by
    // PlacePosters.
    if (textureIndex < 0 || textureIndex >= static_cast<int32_t>(_posterTextures.size())) return;
    const Verrin::Entities::Entity poster =
        Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_posterPrefab)
            .WithPosition(pose.position)
            .WithRotation(pose.rotation)
            .With(::WildWeave::PosterTextureComponent(_posterTextures[static_cast<std::size_t>(textureIndex)]))
            .SpawnedBy(Verrin::Entities::Entity::Null);
    if (Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(poster))
        _spawnedPosters.emplace_back(object);
}

} // namespace Verrin::WildWeave::Passthrough
