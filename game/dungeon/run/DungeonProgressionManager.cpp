/*
 * Builds the dungeon level for the mural and level that the scene was loaded with, and moves the
 * player on when it ends. Awake takes both from the load event, Start calls GenerateLevel, and
 * event handlers save completion, load the next level or restart. GenerateLevel combines the
 * level's own configuration, the additions unlocked up to that level and the global curves, then
 * hands a generated flow to the runtime dungeon. It also publishes its choices in a static
 * ClassState, because the providers call the static EntityChanceModifier, which has no manager of
 * its own to read from.
 */
#include "game/dungeon/run/DungeonProgressionManager.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "game/dungeon/run/DungeonRunSettings.h"
#include "game/mural/types/DungeonLevelStartedEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::LoadCourtyardSceneEvent;
using Verrin::WildWeave::LoadDungeonSceneEvent;
using Verrin::WildWeave::TeleportEffectType;

namespace {

// What EntityChanceModifier reads. GenerateLevel fills it in, and currentConfiguration is a copy,
// so it does not point into the configuration asset.
struct ClassState {
    Engine::Handle<DungeonProgressionManager> instance;
    DungeonLevelConfiguration currentConfiguration;
    bool hasConfiguration = false;
    int32_t currentLevel = 0;
    Engine::Handle<DungeonLevelsConfiguration> levels;
};

// A function-local static is built on first use, so no other static's initialisation order
// matters.
ClassState& State() {
    static ClassState state;
    return state;
}

// One delegate for every provider the manager names, made once.
const Spawners::EntityChanceMultiplier& ChanceMultiplier() {
    static const Spawners::EntityChanceMultiplier multiplier = &DungeonProgressionManager::EntityChanceModifier;
    return multiplier;
}

// A part that is not overridden counts as 1: a path curve giving 0.5 at this depth with an overall
// multiplier of 3 gives 1.5, and the curve alone gives 0.5.
float MultiplierOf(const EntityOverrideChance& chance, float pathDepth) {
    const DungeonEntityOverrideChance& c = chance.OverrideChance;
    float multiplier = c.PathChanceMultiplier.ShouldOverride() ? c.PathChanceMultiplier.Value().Evaluate(pathDepth) : 1.0f;
    if (c.OverallChanceMultiplier.ShouldOverride()) multiplier *= c.OverallChanceMultiplier.Value();
    return multiplier;
}

// Providers are matched by address, and the first entry wins if one is listed twice.
const EntityOverrideChance* FirstFor(const std::vector<EntityOverrideChance>& chances,
                                     const Spawners::SpawnableDungeonEntityProvider& provider) {
    for (const EntityOverrideChance& chance : chances)
        if (chance.SpawnableEntity.Get() == &provider) return &chance;
    return nullptr;
}

// The setting of the addition of the highest level at or below `level` that has it on; the earlier
// addition on equal levels.
template <class T>
const T* FromAdditions(const std::vector<DungeonAdditiveTile>& additions, int32_t level,
                       Override<T> DungeonAdditiveTile::*member) {
    const DungeonAdditiveTile* best = nullptr;
    for (const DungeonAdditiveTile& addition : additions) {
        // With additions at levels 2, 5 and 9 and level 6, the 9 is skipped and the 5 is used; if
        // the 5 has the setting off, the 2 is used.
        if (addition.Level > level || !(addition.*member).ShouldOverride()) continue;
        if (best == nullptr || addition.Level > best->Level) best = &addition;
    }
    // The result points into the additions, so it is valid only while that list stays unchanged.
    return best != nullptr ? &(best->*member).Value() : nullptr;
}

} // namespace

DungeonProgressionManager::DungeonProgressionManager() {
    static const bool registered =
        (Engine::ComponentTypes::Register<DungeonProgressionManager>(&DungeonProgressionManager::CopyFields), true);
    (void)registered;
}

DungeonProgressionManager::~DungeonProgressionManager() { DestroyFlow(); }

// Copies the set-up fields and leaves out run state: the flow, the subscription flag, the cached
// overrides and the current mural and level belong to one manager.
void DungeonProgressionManager::CopyFields(const DungeonProgressionManager& from, DungeonProgressionManager& to) {
    to._generateOnStart = from._generateOnStart;
    to._dungeon = from._dungeon;
    to._enemySpawners = from._enemySpawners;
    to._pointSpawners = from._pointSpawners;
    to._muralLevelConfigurations = from._muralLevelConfigurations;
    to._reflectionProbe = from._reflectionProbe;
}

void DungeonProgressionManager::InjectMembers(Engine::DI::Injector& in) {
    in(_saveData);
    in(_loadDungeonSceneEvent);
}

DungeonProgressionManager* DungeonProgressionManager::Instance() noexcept { return State().instance.Get(); }

// Null for a manager that is not the current instance, and until GenerateLevel has passed its
// checks. The pointer leads to shared storage, which the next generation overwrites.
const DungeonLevelConfiguration* DungeonProgressionManager::CurrentConfiguration() const noexcept {
    const ClassState& state = State();
    return state.instance.Get() == this && state.hasConfiguration ? &state.currentConfiguration : nullptr;
}

void DungeonProgressionManager::Awake() {
    State().instance = this;
    if (_loadDungeonSceneEvent) {
        _mural = _loadDungeonSceneEvent->Mural;
        _currentLevel = _loadDungeonSceneEvent->Level;
    }
}

void DungeonProgressionManager::Start() {
    if (!_generateOnStart) return;
    Engine::Log::Info(std::string(LogName) + " - Generating level: " + std::to_string(_currentLevel), this);
    // The started event is raised only after a successful generation, so its listeners do not run
    // for a level that failed.
    if (!GenerateLevel()) return;
    EntityEvents::Invoke(Verrin::WildWeave::DungeonLevelStartedEvent{_mural, _currentLevel});
}

void DungeonProgressionManager::OnEnable() {
    // The flag keeps subscribe and unsubscribe paired, so a repeated enable does not add the
    // handlers twice.
    if (_subscribed) return;
    _subscribed = true;
    EntityEvents::SubscribeTo<&DungeonProgressionManager::OnLevelCompleted>(this);
    EntityEvents::SubscribeTo<&DungeonProgressionManager::OnUserEnteredPortal>(this);
    EntityEvents::SubscribeTo<&DungeonProgressionManager::OnRestart>(this);
}

void DungeonProgressionManager::OnDisable() {
    if (_subscribed) {
        _subscribed = false;
        EntityEvents::UnsubscribeFrom<&DungeonProgressionManager::OnLevelCompleted>(this);
        EntityEvents::UnsubscribeFrom<&DungeonProgressionManager::OnUserEnteredPortal>(this);
        EntityEvents::UnsubscribeFrom<&DungeonProgressionManager::OnRestart>(this);
    }
    ClearCachedMultipliers();
}

void DungeonProgressionManager::OnDestroy() {
    ClassState& state = State();
    // If another live manager has become the instance, its state is left alone; otherwise the
    // state is reset so that it does not carry over into the next scene.
    if (state.instance.Get() == this || state.instance.IsNull()) {
        state.instance = nullptr;
        state.currentConfiguration = DungeonLevelConfiguration();
        state.hasConfiguration = false;
        state.levels = nullptr;
    }
    DestroyFlow();
}

// Works from the list gathered by the last GenerateLevel, so it has to run before that list is
// emptied or refilled. Entries without a provider are skipped.
void DungeonProgressionManager::ClearCachedMultipliers() {
    for (const EntityOverrideChance& chance : _cachedAdditiveEntityOverrides)
        if (Spawners::SpawnableDungeonEntityProvider* provider = chance.SpawnableEntity.Get()) provider->ClearChanceMultiplier();
}

// OnDestroy and the destructor both call this, so it can run twice for one manager.
void DungeonProgressionManager::DestroyFlow() {
    DungeonRunSettings::EndFlow(_flow, _dungeon.Get());
}

// Gives a provider's chance multiplier at a path depth. An entry in the level's own configuration
// replaces those of the additions and is not multiplied with them; with neither, or with no
// current manager, the result is a neutral 1.
float DungeonProgressionManager::EntityChanceModifier(const Spawners::SpawnableDungeonEntityProvider& entityProvider,
                                                      float pathDepth) {
    const ClassState& state = State();
    if (state.instance.IsNull()) return 1.0f;
    if (const EntityOverrideChance* own = FirstFor(state.currentConfiguration.EntityOverrideChances, entityProvider))
        return MultiplierOf(*own, pathDepth);
    const DungeonLevelsConfiguration* levels = state.levels.Get();
    if (levels == nullptr) return 1.0f;
    const DungeonAdditiveTile* best = nullptr;
    const EntityOverrideChance* found = nullptr;
    for (const DungeonAdditiveTile& addition : levels->AdditiveTileSettings()) {
        // best advances only when an addition names the provider, so a higher addition that says
        // nothing about it does not hide a lower one that does. At level 6, with additions at 2
        // and 5 and only the 2 naming it, the 2 applies. On equal levels the earlier one stays.
        if (addition.Level > state.currentLevel || (best != nullptr && addition.Level <= best->Level)) continue;
        if (const EntityOverrideChance* chance = FirstFor(addition.EntityOverrideChances, entityProvider)) {
            best = &addition;
            found = chance;
        }
    }
    return found != nullptr ? MultiplierOf(*found, pathDepth) : 1.0f;
}

bool DungeonProgressionManager::GenerateLevel() {
    Verrin::WildWeave::MuralSO* mural = _mural.Get();
    Engine::RuntimeDungeon* dungeon = _dungeon.Get();
    if (mural == nullptr || dungeon == nullptr) {
        Engine::Log::Error(std::string(LogName) + " has no " + (mural == nullptr ? "mural" : "runtime dungeon") +
                               ": no level is generated.",
                           this);
        return false;
    }
    // The mural ID is the index into _muralLevelConfigurations, so the order of that list matters.
    // The sign is tested before the cast, which would turn a negative ID into a huge index.
    const int32_t muralId = mural->ID();
    DungeonLevelsConfiguration* levels =
        muralId >= 0 && static_cast<std::size_t>(muralId) < _muralLevelConfigurations.size()
            ? _muralLevelConfigurations[static_cast<std::size_t>(muralId)].Get()
            : nullptr;
    // The level count is the divisor for depth below, so zero has to be turned away here.
    if (levels == nullptr || mural->LevelCount() <= 0) {
        Engine::Log::Error(std::string(LogName) + " has no level configuration for mural " + std::to_string(muralId) +
                               ": no level is generated.",
                           this);
        return false;
    }
    _levels = levels;
    // Level 3 of 12 gives 0.25, the point at which the global curves are read; without the casts
    // the integer division would give 0.
    const float depth = static_cast<float>(_currentLevel) / static_cast<float>(mural->LevelCount());

    // A level without an entry keeps a default-constructed configuration and still generates. The
    // first entry for a level wins.
    DungeonLevelConfiguration configuration;
    for (const DungeonLevelConfigurationKeyValue& entry : levels->LevelConfigurationKeyValues())
        if (entry.Level == _currentLevel) {
            configuration = entry.Configuration;
            break;
        }
    // Published before the providers get their multiplier and before Generate, since
    // EntityChanceModifier answers from this state.
    ClassState& state = State();
    state.instance = this;
    state.currentConfiguration = configuration;
    state.hasConfiguration = true;
    state.currentLevel = _currentLevel;
    state.levels = _levels;

    Engine::DungeonGenerator& generator = dungeon->generator();
    // The level must come out of the seed set below, so the generator may not draw its own.
    generator.SetShouldRandomizeSeed(false);
    // The seeds form a chain: the level number is passed in for the dungeon seed, and that seed is
    // passed in for the enemy and prop seeds.
    const int32_t seed = configuration.Seed.GetValue(_currentLevel);
    generator.SetSeed(seed);

    const DungeonGlobalConfiguration& global = levels->GlobalConfiguration();
    for (const auto& ref : _enemySpawners) {
        Spawners::DungeonEntityAreaSpawner* spawner = ref.Get();
        if (spawner == nullptr) continue;
        spawner->Seed = configuration.EnemySeed.GetValue(seed);
        // Cleared first, so that a distribution from an earlier generation does not survive when
        // this level overrides none.
        spawner->OverridePathDistribution.reset();
        if (configuration.EnemyPathDistribution.ShouldOverride())
            spawner->OverridePathDistribution = configuration.EnemyPathDistribution.Value();
        spawner->DensityMultiplier = configuration.EnemyDensityMultiplier.ShouldOverride()
                                         ? configuration.EnemyDensityMultiplier.Value()
                                         : global.EnemyDensityMultiplier.GetValueAtDepth(depth);
    }
    for (const auto& ref : _pointSpawners)
        if (Spawners::DungeonEntityPointSpawner* spawner = ref.Get()) spawner->Seed = configuration.PropSeed.GetValue(seed);

    const std::vector<DungeonAdditiveTile>& additions = levels->AdditiveTileSettings();
    // The old multipliers come off while the cached list still names their providers; emptying the
    // list first would leave them in place.
    ClearCachedMultipliers();
    _cachedAdditiveEntityOverrides.clear();
    std::vector<Engine::Handle<Engine::TileSet>> tileSets, branchTileSets;
    // Additions accumulate: at level 6, those of levels 2 and 5 both supply tile sets and entity
    // overrides, and one of level 9 supplies nothing. Fog and lighting below instead come from a
    // single addition.
    for (const DungeonAdditiveTile& addition : additions) {
        if (addition.Level > _currentLevel) continue;
        _cachedAdditiveEntityOverrides.insert(_cachedAdditiveEntityOverrides.end(), addition.EntityOverrideChances.begin(),
                                              addition.EntityOverrideChances.end());
        tileSets.insert(tileSets.end(), addition.TileSets.begin(), addition.TileSets.end());
        branchTileSets.insert(branchTileSets.end(), addition.BranchCapTileSets.begin(), addition.BranchCapTileSets.end());
    }
    // Each provider gets the same function, so being in both lists does no harm. Which entry
    // counts is decided later, when EntityChanceModifier is called.
    for (const auto* list : {&_cachedAdditiveEntityOverrides, &configuration.EntityOverrideChances})
        for (const EntityOverrideChance& chance : *list)
            if (Spawners::SpawnableDungeonEntityProvider* provider = chance.SpawnableEntity.Get())
                provider->SetChanceMultiplier(ChanceMultiplier());

    // The level's own fog comes first, then that of the highest unlocked addition. With neither,
    // ApplyFog is not called; lighting follows the same order.
    const DungeonFogSetting* fog = configuration.FogSetting.ShouldOverride()
                                       ? &configuration.FogSetting.Value()
                                       : FromAdditions(additions, _currentLevel, &DungeonAdditiveTile::FogSetting);
    if (fog != nullptr) DungeonRunSettings::ApplyFog(*fog);
    const LightingSetting* lighting = configuration.LightingSetting.ShouldOverride()
                                          ? &configuration.LightingSetting.Value()
                                          : FromAdditions(additions, _currentLevel, &DungeonAdditiveTile::LightingSetting);
    if (lighting != nullptr) DungeonRunSettings::ApplyLighting(*lighting, _reflectionProbe.Get());

    // A level's own range is fixed and only rounded to whole numbers, while the global curve is
    // read at this level's depth.
    const auto range = [depth](const Override<Verrin::Common::Range>& own, const DungeonGlobalConfiguration::MinMaxCurve& curve) {
        return own.ShouldOverride() ? DungeonRunSettings::Rounded(own.Value()) : curve.GetValueAtDepth(depth);
    };
    const Engine::IntRange branchCount = range(configuration.BranchCount, global.BranchCount);
    const Engine::IntRange branchingDepth = range(configuration.BranchingDepth, global.BranchingDepth);
    const Engine::IntRange length = range(configuration.Length, global.Length);

    // The previous flow is ended before _flow is overwritten, while the handle still refers to it.
    DestroyFlow();
    // A failure is logged and returned as false, so Start raises no started event. By then the
    // shared state, spawners and multipliers already hold the new level's values.
    try {
        _flow = levels->DungeonFlowGenerator().GenerateDungeonFlow(seed, configuration.ArchetypeSettings, length, branchCount,
                                                                   branchingDepth, tileSets, branchTileSets,
                                                                   &configuration.TileInjectionRules);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, this);
        return false;
    }
    generator.SetDungeonFlow(_flow.Get());
    return dungeon->Generate();
}

// Saves the mural and level carried by the event, not the manager's own, and does nothing without
// save data or a mural.
void DungeonProgressionManager::OnLevelCompleted(Verrin::WildWeave::DungeonLevelCompletedEvent& entityEvent) {
    const Verrin::WildWeave::MuralSO* mural = entityEvent.Mural.Get();
    if (_saveData == nullptr || mural == nullptr) return;
    _saveData->SetLevelComplete(mural->ID(), entityEvent.Level);
}

void DungeonProgressionManager::OnUserEnteredPortal(UserEnteredEndRoomPortalEvent&) {
    Verrin::WildWeave::MuralSO* mural = _mural.Get();
    // With a MaxLevel of 10, the portal of level 9 leads to level 10 and that of level 10 to the
    // courtyard, as does any portal when there is no mural.
    if (mural == nullptr || _currentLevel + 1 > mural->MaxLevel()) {
        EntityEvents::Invoke(LoadCourtyardSceneEvent(TeleportEffectType::None));
        return;
    }
    EntityEvents::Invoke(LoadDungeonSceneEvent(mural, _currentLevel + 1, TeleportEffectType::InAndOut));
}

// Restarts by raising a scene load for the same level rather than by calling GenerateLevel again
// in this scene.
void DungeonProgressionManager::OnRestart(RestartDungeonLevelEvent&) {
    EntityEvents::Invoke(LoadDungeonSceneEvent(_mural.Get(), _currentLevel, TeleportEffectType::None));
}

} // namespace WildWeave
