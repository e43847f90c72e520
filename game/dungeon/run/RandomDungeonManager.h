#pragma once
// The run manager of an endless-mode dungeon scene: every run is laid out from the seed its scene-load
// event carries, and fog, baked-light tint, reflections, enemy density and the layout's size are drawn
// from ranges inside a random scope of that seed, so a seed always gives the same run and the game's
// random sequence is where it was afterwards. On start it logs "Dirovazi Varerodi - Generating for
// seed: {0}" and generates.
//
// The draws, in this order, each one uniform value through its range's Lerp: per enemy spawner its
// density multiplier (its Seed is the seed); the fog colour's hue (the draw itself), saturation and
// value; the fog start and end distances; the baked-light tint's hue, saturation and value; a
// reflection cube map (no draw for one or none) and the reflection intensity; the branch count,
// branching depth and length, each rounded (halves to even) to a range of one value. Point spawners
// get the seed and no draw.
//
// The portal loads a fresh random seed (InAndOut); a restart loads the same seed without a teleport
// effect. Destroying it ends its flow. Main thread only.
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/dungeon/DungeonFlow.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/dungeon/TileSet.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/DungeonFlowCreator.h"
#include "game/dungeon/RestartDungeonLevelEvent.h"
#include "game/dungeon/UserEnteredEndRoomPortalEvent.h"
#include "game/dungeon/spawning/DungeonEntityAreaSpawner.h"
#include "game/dungeon/spawning/DungeonEntityPointSpawner.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/common/math/CurvedRange.h"

namespace WildWeave {

class RandomDungeonManager final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr const char* LogName = "Dirovazi Varerodi";

    // Random Generation Settings, linear by default.
    struct Ranges {
        Verrin::Common::CurvedRange _EnemyDensityMultiplier{0.5f, 1.5f};
        Verrin::Common::CurvedRange _FogColorSaturation{0.0f, 1.0f};
        Verrin::Common::CurvedRange _FogColorValue{0.0f, 1.0f};
        Verrin::Common::CurvedRange _FogStartDistance{0.0f, 12.5f};
        Verrin::Common::CurvedRange _FogEndDistance{15.0f, 60.0f};
        Verrin::Common::CurvedRange _BakedColorSaturation{0.0f, 1.0f};
        Verrin::Common::CurvedRange _BakedColorValue{0.0f, 1.0f};
        Verrin::Common::CurvedRange _ReflectionIntensity{0.5f, 1.5f};
        Verrin::Common::CurvedRange _BranchCount{0.0f, 2.0f};
        Verrin::Common::CurvedRange _BranchingDepth{1.0f, 5.0f};
        Verrin::Common::CurvedRange _LevelLength{7.0f, 14.0f};
    };

    RandomDungeonManager();
    ~RandomDungeonManager() override;
    static void CopyFields(const RandomDungeonManager& from, RandomDungeonManager& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // False (logged) when nothing could be generated.
    bool GenerateLevel();

    int32_t CurrentLevel() const noexcept { return _currentLevel; }
    Engine::DungeonFlow* CurrentFlow() const noexcept { return _flow.Get(); }

    // Editor data.
    Ranges ranges;
    void SetDungeon(Engine::Ref<Engine::RuntimeDungeon> dungeon) { _dungeon = std::move(dungeon); }
    void SetEnemySpawners(std::vector<Engine::Ref<Spawners::DungeonEntityAreaSpawner>> spawners) { _enemySpawners = std::move(spawners); }
    void SetPointSpawners(std::vector<Engine::Ref<Spawners::DungeonEntityPointSpawner>> spawners) { _pointSpawners = std::move(spawners); }
    void SetReflectionProbe(Engine::Ref<Engine::ReflectionProbe> probe) { _reflectionProbe = std::move(probe); }
    void SetDungeonFlowCreator(DungeonFlowCreator creator) { _dungeonFlowCreator = std::move(creator); }
    void SetAdditiveTileSets(std::vector<Engine::Handle<Engine::TileSet>> sets) { _additiveTileSets = std::move(sets); }
    void SetAdditiveBranchTileSets(std::vector<Engine::Handle<Engine::TileSet>> sets) { _additiveBranchTileSets = std::move(sets); }
    void SetReflectionCubemaps(std::vector<Engine::Handle<Engine::Texture2D>> cubemaps) { _ReflectionCubemaps = std::move(cubemaps); }
    const Engine::Ref<Engine::RuntimeDungeon>& dungeon() const noexcept { return _dungeon; }
    const std::vector<Engine::Ref<Spawners::DungeonEntityAreaSpawner>>& enemySpawners() const noexcept { return _enemySpawners; }
    const std::vector<Engine::Ref<Spawners::DungeonEntityPointSpawner>>& pointSpawners() const noexcept { return _pointSpawners; }
    const Engine::Ref<Engine::ReflectionProbe>& reflectionProbe() const noexcept { return _reflectionProbe; }
    const DungeonFlowCreator& dungeonFlowCreator() const noexcept { return _dungeonFlowCreator; }
    const std::vector<Engine::Handle<Engine::TileSet>>& additiveTileSets() const noexcept { return _additiveTileSets; }
    const std::vector<Engine::Handle<Engine::TileSet>>& additiveBranchTileSets() const noexcept { return _additiveBranchTileSets; }
    const std::vector<Engine::Handle<Engine::Texture2D>>& reflectionCubemaps() const noexcept { return _ReflectionCubemaps; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUserEnteredPortal(UserEnteredEndRoomPortalEvent& entityEvent);
    void OnRestart(RestartDungeonLevelEvent& entityEvent);
    void DestroyFlow();

    Engine::Ref<Engine::RuntimeDungeon> _dungeon;
    std::vector<Engine::Ref<Spawners::DungeonEntityAreaSpawner>> _enemySpawners;
    std::vector<Engine::Ref<Spawners::DungeonEntityPointSpawner>> _pointSpawners;
    Engine::Ref<Engine::ReflectionProbe> _reflectionProbe;
    DungeonFlowCreator _dungeonFlowCreator;
    std::vector<Engine::Handle<Engine::TileSet>> _additiveTileSets;
    std::vector<Engine::Handle<Engine::TileSet>> _additiveBranchTileSets;
    std::vector<Engine::Handle<Engine::Texture2D>> _ReflectionCubemaps;

    std::optional<Verrin::WildWeave::LoadRandomDungeonSceneEvent> _loadRandomDungeonSceneEvent;
    int32_t _currentLevel = 0;
    // Ours: ended with the manager.
    Engine::Handle<Engine::DungeonFlow> _flow;
    bool _subscribed = false;
};

} // namespace WildWeave
