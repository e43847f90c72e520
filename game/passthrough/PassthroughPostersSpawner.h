#pragma once
// Hangs poster entities on the walls of the room model once the headset's scene manager has loaded it
// (SceneModelLoadedSuccessfully, heard while enabled). Each wall of width w gets ceil((w − padding) ÷
// padding) tickets when that is above 0; the tickets are shuffled, the first N taken (N = the number of
// textures), and each wall gets as many posters as it has taken tickets, walls in order of their first
// taken ticket, textures in order. A wall's posters split it into boxes (Node): each new poster halves
// a leaf found by a random descent, and each leaf gets one poster at a random point along its middle
// (within 1 m of its ends for a box over 2 m wide, else within a quarter of its half-width around its
// centre), SpawnHeight above the wall's bottom edge and ZOffset out along its local z, facing as the
// wall does. Each poster is a new entity of the poster template with a PosterTextureComponent,
// spawned by no entity. A padding that is not a finite number above 0 places nothing (a warning is
// logged). Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/HeadsetPassthrough.h"
#include "engine/math/Bounds.h"
#include "engine/math/Pose.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/assets/Prefab.h"

namespace Verrin::WildWeave::Passthrough {

class PassthroughPostersSpawner : public Engine::SceneComponent {
public:
    // A box of a wall in the wall's local space, split at most once into two halves along x.
    class Node {
    public:
        explicit Node(Engine::Bounds bounds) : _bounds(bounds) {}

        bool IsSplit() const noexcept { return _childA != nullptr; }
        Node* ChildA() const noexcept { return _childA.get(); }
        Node* ChildB() const noexcept { return _childB.get(); }
        const Engine::Bounds& Box() const noexcept { return _bounds; }

        // Two children of half the width, centred a quarter of the width either side; a second split
        // does nothing.
        void Split();
        // This node when it is a leaf; else a leaf child (the first of the random order, then the
        // second), else a descent into the first.
        Node* GetWholeChild();
        // The first is ChildA when a uniform draw is above 0.5, else ChildB.
        void ReturnChildrenInRandomOrder(Node*& first, Node*& second) const;
        // The leaves' boxes, depth first, ChildA before ChildB.
        std::vector<Engine::Bounds> GetBounds() const;

    private:
        void CollectBounds(std::vector<Engine::Bounds>& into) const;

        Engine::Bounds _bounds;
        std::unique_ptr<Node> _childA;
        std::unique_ptr<Node> _childB;
    };

    PassthroughPostersSpawner();
    static void CopyFields(const PassthroughPostersSpawner& from, PassthroughPostersSpawner& to);

    // Editor command: destroys the spawned posters and places them again on the loaded room.
    void DebugSpawnPosters();

    // The poses of `count` posters on the wall (none when count < 1).
    std::vector<Engine::Pose> GetSpawnPoses(const Engine::ScenePlane& wall, int32_t count) const;
    Engine::Pose GetRandomPoseInBounds(const Engine::Transform& wall, const Engine::Bounds& box) const;
    // The usable half-width of a box's middle for a poster.
    static float UsableHalfWidth(float halfWidth);
    void SpawnPoster(int32_t textureIndex, const Engine::Pose& pose);

    const std::vector<Engine::Handle<Engine::SceneObject>>& SpawnedPosters() const noexcept { return _spawnedPosters; }

    // Editor data.
    void SetPosterPrefab(Common::Prefab prefab) { _posterPrefab = std::move(prefab); }
    const Common::Prefab& PosterPrefab() const noexcept { return _posterPrefab; }
    void SetPosterTextures(std::vector<Engine::Handle<Engine::Texture2D>> textures) { _posterTextures = std::move(textures); }
    const std::vector<Engine::Handle<Engine::Texture2D>>& PosterTextures() const noexcept { return _posterTextures; }
    void SetSceneManager(Engine::HeadsetSceneManager* manager);
    Engine::HeadsetSceneManager* SceneManager() const { return _sceneManager.Get(); }
    float SpawnHeight() const noexcept { return _spawnHeight; }
    void SetSpawnHeight(float value) noexcept { _spawnHeight = value; }
    float Padding() const noexcept { return _padding; }
    void SetPadding(float value) noexcept { _padding = value; }
    float ZOffset() const noexcept { return _zOffset; }
    void SetZOffset(float value) noexcept { _zOffset = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnSceneModelLoaded();
    void PlacePosters();

    Common::Prefab _posterPrefab;
    std::vector<Engine::Handle<Engine::Texture2D>> _posterTextures;
    Engine::Handle<Engine::HeadsetSceneManager> _sceneManager;
    float _spawnHeight = 1.4f;
    float _padding = 1.0f;
    float _zOffset = 0.05f;
    std::vector<Engine::Handle<Engine::SceneObject>> _spawnedPosters;
    // The manager this listens to (it may be changed or destroyed while subscribed).
    Engine::Handle<Engine::HeadsetSceneManager> _subscribedTo;
};

} // namespace Verrin::WildWeave::Passthrough
