#pragma once
// Removes what fights leave behind in a dungeon (broken pieces, severed limbs, corpses, grenade
// remains): a data asset ("DungeonObjectDespawner") whose routine on the global routine host runs every
// frame, also while paused, from the end of its loading to its destruction. Callers hand it objects
// with MarkForDespawn; each frame it walks the marked objects oldest first and removes, at most
// _maxObjectsDespawnedPerFrame of them, every one that is due:
//   - while more than _maxObjectCount are marked (the oldest go first);
//   - when its lifetime (drawn from _maxDurationRange at marking, when that is on) has run out;
//   - in a generated dungeon, when it lies in a tile farther than _maxTileDistance tile steps from the
//     tile of every culling camera (also when no camera is in a tile); outside every tile it stays.
// Removal disables its articulated body, shrinks it to 0.001 over _scaleDownAnimationDuration when
// that is on, then returns it to its pool (or destroys it). Objects destroyed meanwhile are dropped.
// The set of marked objects is shared by all despawners and never keeps an object alive. Namespace
// Verrin::WildWeave::TESSERA. Main thread only.
//
//   {"type": "DungeonObjectDespawner", "name": ..., "_maxObjectCount": 20, "_maxTileDistance": 1,
//    "_maxObjectsDespawnedPerFrame": 3, "_maxDurationRange": {"_shouldOverride": true, "_value": {"min": 10, "max": 20}},
//    "_scaleDownAnimationDuration": {"_shouldOverride": false, "_value": 1.5}}
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/math/Range.h"
#include "packages/modifiable/OverrideProperty.h"

namespace Verrin::WildWeave::TESSERA {

class DungeonObjectDespawner final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "DungeonObjectDespawner";
    static constexpr float ShrunkScale = 0.001f;

    struct DespawnObject {
        Engine::Handle<Engine::SceneObject> GameObject;
        float DurationRemaining = 0.0f;
    };

    explicit DungeonObjectDespawner(std::string name = "Dungeon Object Despawner");
    ~DungeonObjectDespawner() override;

    // Starts and stops the routine (the loader's reading starts it).
    void OnEnable();
    void OnDisable();

    // Null and objects already marked (by any despawner) are ignored.
    void MarkForDespawn(Engine::SceneObject* gameObject);
    static bool IsObjectMarked(const Engine::SceneObject* gameObject);
    void Despawn(Engine::SceneObject& gameObject) const;
    // Back to its pool with its despawn callbacks (destroyed when it has none) and unmarked.
    static void FinalDespawn(Engine::SceneObject* gameObject);

    // One frame of the routine, with the frame's scaled delta time.
    void Step(float deltaTime);

    const std::vector<DespawnObject>& DespawnObjects() const noexcept { return _despawnObjects; }

    int32_t _maxObjectCount = 20;
    int32_t _maxTileDistance = 1;
    int32_t _maxObjectsDespawnedPerFrame = 3;
    Common::OverrideProperty<Common::Range> _maxDurationRange{Common::Range(10.0f, 20.0f), true};
    Common::OverrideProperty<float> _scaleDownAnimationDuration{1.5f, false};

    friend void from_json(const nlohmann::json& json, DungeonObjectDespawner& despawner);

private:
    bool IsFarFromEveryCamera(Engine::SceneObject& gameObject) const;
    static Engine::Routine Run(Engine::Handle<DungeonObjectDespawner> self);

    std::vector<DespawnObject> _despawnObjects;
    Engine::RoutineHandle _routine;
    bool _enabled = false;
};

} // namespace Verrin::WildWeave::TESSERA
