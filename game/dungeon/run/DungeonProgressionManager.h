#pragma once
// The run manager of a mural-mode dungeon scene: the level the scene was loaded for is laid out from the
// mural's level configuration, so a level always has the same layout. On start (when _generateOnStart
// is set) it logs "Divizida Dadizuvu - Generating level: {0}", generates and raises
// DungeonLevelStartedEvent.
//
// GenerateLevel, in order: the run depth is level / the mural's LevelCount; the level's override entry
// (or all defaults) is the configuration in force; the generator's seed is its Seed or the level; each
// enemy spawner gets its EnemySeed (or the generator seed), its EnemyPathDistribution (or none) and its
// EnemyDensityMultiplier (or the global curve at the depth); each point spawner its PropSeed (or the
// generator seed); the providers named by the applying additions (Level <= level) and by the
// configuration get EntityChanceModifier as their chance multiplier; fog and lighting come from the
// configuration or else from the applying addition of the highest level with the setting (earlier on a
// tie), and are left as the scene has them when neither has one; the branch count, branching depth and
// length come from the configuration's ranges (rounded, halves to even) or the global curves; the flow
// is made by the level set's flow creator from the seed and the applying additions' tile sets.
//
// The end of a level: DungeonLevelCompletedEvent records it in the level-progression record; the
// portal loads the next level (InAndOut) or, past the mural's MaxLevel, the courtyard; a restart loads
// this level again without a teleport effect.
//
// A level set missing at the mural's id, a mural without levels or a flow that cannot be made is logged
// and nothing is generated. Disabling clears the chance multipliers it installed; destroying it ends its
// flow and makes EntityChanceModifier answer 1. Main thread only.
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/dungeon/DungeonFlow.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/DungeonLevelsConfiguration.h"
#include "game/dungeon/RestartDungeonLevelEvent.h"
#include "game/dungeon/UserEnteredEndRoomPortalEvent.h"
#include "game/dungeon/spawning/DungeonEntityAreaSpawner.h"
#include "game/dungeon/spawning/DungeonEntityPointSpawner.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/types/DungeonLevelCompletedEvent.h"
#include "game/mural/types/LevelProgressionSaveData.h"

namespace WildWeave {

class DungeonProgressionManager final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr const char* LogName = "Divizida Dadizuvu";

    DungeonProgressionManager();
    ~DungeonProgressionManager() override;
    static void CopyFields(const DungeonProgressionManager& from, DungeonProgressionManager& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // The chance multiplier the spawners apply to a table: 1 without a live manager; else the
    // configuration's first entry for the provider, or the entry of the applying addition of the highest
    // level (earlier on a tie); 1 when neither names it. An entry's multiplier is its path curve at the
    // depth (or 1) times its overall multiplier (when set).
    static float EntityChanceModifier(const Spawners::SpawnableDungeonEntityProvider& entityProvider, float pathDepth);
    // The live manager, or null.
    static DungeonProgressionManager* Instance() noexcept;

    // False (logged) when nothing could be generated.
    bool GenerateLevel();

    int32_t CurrentLevel() const noexcept { return _currentLevel; }
    Verrin::WildWeave::MuralSO* Mural() const noexcept { return _mural.Get(); }
    const DungeonLevelConfiguration* CurrentConfiguration() const noexcept;
    Engine::DungeonFlow* CurrentFlow() const noexcept { return _flow.Get(); }

    // Editor data.
    void SetGenerateOnStart(bool value) noexcept { _generateOnStart = value; }
    void SetDungeon(Engine::Ref<Engine::RuntimeDungeon> dungeon) { _dungeon = std::move(dungeon); }
    void SetEnemySpawners(std::vector<Engine::Ref<Spawners::DungeonEntityAreaSpawner>> spawners) { _enemySpawners = std::move(spawners); }
    void SetPointSpawners(std::vector<Engine::Ref<Spawners::DungeonEntityPointSpawner>> spawners) { _pointSpawners = std::move(spawners); }
    void SetMuralLevelConfigurations(std::vector<Engine::Handle<DungeonLevelsConfiguration>> levels) {
        _muralLevelConfigurations = std::move(levels);
    }
    void SetReflectionProbe(Engine::Ref<Engine::ReflectionProbe> probe) { _reflectionProbe = std::move(probe); }
    bool generateOnStart() const noexcept { return _generateOnStart; }
    const Engine::Ref<Engine::RuntimeDungeon>& dungeon() const noexcept { return _dungeon; }
    const std::vector<Engine::Ref<Spawners::DungeonEntityAreaSpawner>>& enemySpawners() const noexcept { return _enemySpawners; }
    const std::vector<Engine::Ref<Spawners::DungeonEntityPointSpawner>>& pointSpawners() const noexcept { return _pointSpawners; }
    const std::vector<Engine::Handle<DungeonLevelsConfiguration>>& muralLevelConfigurations() const noexcept {
        return _muralLevelConfigurations;
    }
    const Engine::Ref<Engine::ReflectionProbe>& reflectionProbe() const noexcept { return _reflectionProbe; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnLevelCompleted(Verrin::WildWeave::DungeonLevelCompletedEvent& entityEvent);
    void OnUserEnteredPortal(UserEnteredEndRoomPortalEvent& entityEvent);
    void OnRestart(RestartDungeonLevelEvent& entityEvent);
    void ClearCachedMultipliers();
    void DestroyFlow();

    bool _generateOnStart = true;
    Engine::Ref<Engine::RuntimeDungeon> _dungeon;
    std::vector<Engine::Ref<Spawners::DungeonEntityAreaSpawner>> _enemySpawners;
    std::vector<Engine::Ref<Spawners::DungeonEntityPointSpawner>> _pointSpawners;
    std::vector<Engine::Handle<DungeonLevelsConfiguration>> _muralLevelConfigurations;
    Engine::Ref<Engine::ReflectionProbe> _reflectionProbe;

    std::shared_ptr<Verrin::WildWeave::LevelProgressionSaveData> _saveData;
    std::optional<Verrin::WildWeave::LoadDungeonSceneEvent> _loadDungeonSceneEvent;
    int32_t _currentLevel = 0;
    Engine::Handle<Verrin::WildWeave::MuralSO> _mural;
    Engine::Handle<DungeonLevelsConfiguration> _levels;
    std::vector<EntityOverrideChance> _cachedAdditiveEntityOverrides;
    // Every provider this manager gave a multiplier, to clear when it is disabled.
    std::vector<Spawners::ProviderHandle> _installedMultipliers;
    // Ours: ended with the manager.
    Engine::Handle<Engine::DungeonFlow> _flow;
    bool _subscribed = false;
};

} // namespace WildWeave
