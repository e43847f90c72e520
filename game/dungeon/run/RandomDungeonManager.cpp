/*
 * Turns one integer level into a whole dungeon run, using it as seed for the generator, the
 * spawners and the random scope that decides the scene's look and the layout's size. The level
 * comes in by injection and is copied in Awake, so injection has to happen before that.
 * GenerateLevel writes the drawn values straight into the scene's objects, then replaces the flow
 * the manager owns and starts the generator on it. Portal and restart events do not regenerate in
 * place: they become scene-load requests.
 */
#include "game/dungeon/run/RandomDungeonManager.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/math/Color.h"
#include "engine/scene/ComponentTypes.h"
#include "game/dungeon/run/DungeonRunSettings.h"
#include "packages/common/math/RandomScope.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/rendering/BakedLightModifier.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::LoadRandomDungeonSceneEvent;
using Verrin::WildWeave::TeleportEffectType;

namespace {

// Each call advances the shared random sequence, so adding, dropping or moving one changes what
// existing seeds give for every later draw.
float Draw() { return Engine::Random::value(); }

// Three draws: the hue itself, then saturation and value through their ranges; alpha 1.
Engine::Color DrawColor(const Verrin::Common::CurvedRange& saturation, const Verrin::Common::CurvedRange& value) {
    // Separate statements fix the order of the three draws; as arguments of one call their order
    // would be unspecified in C++.
    const float h = Draw();
    const float s = saturation.Lerp(Draw());
    const float v = value.Lerp(Draw());
    Engine::Color color = Engine::Color::HSVToRGB(h, s, v, true);
    color.a = 1.0f;
    return color;
}

Engine::IntRange DrawCount(const Verrin::Common::CurvedRange& range) {
    // With the default branch range 0 to 2, a draw of 0.25 gives 0.5 and rounds to 0, while 0.75
    // gives 1.5 and rounds to 2. Equal ends leave no choice within the range.
    const int32_t n = RoundToEven(range.Lerp(Draw()));
    return {n, n};
}

} // namespace

RandomDungeonManager::RandomDungeonManager() {
    // The static local makes registration run once, at the first construction.
    static const bool registered =
        (Engine::ComponentTypes::Register<RandomDungeonManager>(&RandomDungeonManager::CopyFields), true);
    (void)registered;
}

RandomDungeonManager::~RandomDungeonManager() { DestroyFlow(); }

// Copies editor data only. The flow is left out because each manager ends its own, and the level
// and subscription belong to the running instance.
void RandomDungeonManager::CopyFields(const RandomDungeonManager& from, RandomDungeonManager& to) {
    to.ranges = from.ranges;
    to._dungeon = from._dungeon;
    to._enemySpawners = from._enemySpawners;
    to._pointSpawners = from._pointSpawners;
    to._reflectionProbe = from._reflectionProbe;
    to._dungeonFlowCreator = from._dungeonFlowCreator;
    to._additiveTileSets = from._additiveTileSets;
    to._additiveBranchTileSets = from._additiveBranchTileSets;
    to._ReflectionCubemaps = from._ReflectionCubemaps;
}

void RandomDungeonManager::InjectMembers(Engine::DI::Injector& in) { in(_loadRandomDungeonSceneEvent); }

void RandomDungeonManager::Awake() {
    // Without an event the level stays 0, which then serves as the seed.
    if (_loadRandomDungeonSceneEvent) _currentLevel = _loadRandomDungeonSceneEvent->Level;
}

void RandomDungeonManager::Start() {
    Engine::Log::Info(std::string(LogName) + " - Generating for seed: " + std::to_string(_currentLevel), this);
    GenerateLevel();
}

void RandomDungeonManager::OnEnable() {
    if (_subscribed) return;
    _subscribed = true;
    EntityEvents::SubscribeTo<&RandomDungeonManager::OnUserEnteredPortal>(this);
    EntityEvents::SubscribeTo<&RandomDungeonManager::OnRestart>(this);
}

void RandomDungeonManager::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    EntityEvents::UnsubscribeFrom<&RandomDungeonManager::OnUserEnteredPortal>(this);
    EntityEvents::UnsubscribeFrom<&RandomDungeonManager::OnRestart>(this);
}

void RandomDungeonManager::DestroyFlow() {
    DungeonRunSettings::EndFlow(_flow, _dungeon.Get());
}

bool RandomDungeonManager::GenerateLevel() {
    Engine::RuntimeDungeon* dungeon = _dungeon.Get();
    // Checked before anything is drawn or written, so a missing dungeon leaves spawners, fog and
    // light as they were.
    if (dungeon == nullptr) {
        Engine::Log::Error(std::string(LogName) + " has no runtime dungeon: no level is generated.", this);
        return false;
    }
    const int32_t seed = _currentLevel;
    Engine::DungeonGenerator& generator = dungeon->generator();
    generator.SetShouldRandomizeSeed(false);
    generator.SetSeed(seed);

    // Declared outside the block because the flow is created after the random scope has closed.
    Engine::IntRange branchCount, branchingDepth, length;
    {
        auto scope = Verrin::Common::RandomScope::New(seed);
        for (const auto& ref : _enemySpawners) {
            // Drawn before the null test: an empty slot still uses up its value, so the fog and
            // all later draws stay the same for a seed.
            const float density = ranges._EnemyDensityMultiplier.Lerp(Draw());
            if (Spawners::DungeonEntityAreaSpawner* spawner = ref.Get()) {
                spawner->Seed = seed;
                spawner->DensityMultiplier = density;
            }
        }
        for (const auto& ref : _pointSpawners)
            if (Spawners::DungeonEntityPointSpawner* spawner = ref.Get()) spawner->Seed = seed;

        DungeonFogSetting fog;
        fog._FogColor = DrawColor(ranges._FogColorSaturation, ranges._FogColorValue);
        // The default ranges keep start (at most 12.5) below end (at least 15); ranges that
        // overlap would lose that order.
        fog._FogDensity.min = ranges._FogStartDistance.Lerp(Draw());
        fog._FogDensity.max = ranges._FogEndDistance.Lerp(Draw());
        DungeonRunSettings::ApplyFog(fog);
        Verrin::Rendering::BakedLightModifier::SetColor(DrawColor(ranges._BakedColorSaturation, ranges._BakedColorValue));

        // Stays null for an empty list, and the probe is then given a null texture.
        Engine::Texture2D* cubemap = nullptr;
        if (_ReflectionCubemaps.size() == 1) {
            cubemap = _ReflectionCubemaps.front().Get();
        } else if (!_ReflectionCubemaps.empty()) {
            const int32_t index = Engine::Random::Range(0, static_cast<int32_t>(_ReflectionCubemaps.size()));
            cubemap = _ReflectionCubemaps[static_cast<std::size_t>(index)].Get();
        }
        // Drawn even without a probe, so the counts below do not depend on whether one is set.
        const float intensity = ranges._ReflectionIntensity.Lerp(Draw());
        if (Engine::ReflectionProbe* probe = _reflectionProbe.Get()) {
            probe->SetCustomBakedTexture(cubemap);
            probe->SetIntensity(intensity);
        }

        branchCount = DrawCount(ranges._BranchCount);
        branchingDepth = DrawCount(ranges._BranchingDepth);
        length = DrawCount(ranges._LevelLength);
    }

    // The old flow ends before the new one is made, so a failure below leaves no earlier layout to
    // fall back on, while the fog and light already applied remain.
    DestroyFlow();
    try {
        _flow = _dungeonFlowCreator.GenerateDungeonFlow(seed, ArchetypeSettingsOverride(), length, branchCount, branchingDepth,
                                                        _additiveTileSets, _additiveBranchTileSets, nullptr);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, this);
        return false;
    }
    // The generator gets a plain pointer; the handle in _flow keeps track of what has to be ended
    // later.
    generator.SetDungeonFlow(_flow.Get());
    return dungeon->Generate();
}

void RandomDungeonManager::OnUserEnteredPortal(UserEnteredEndRoomPortalEvent&) {
    EntityEvents::Invoke(LoadRandomDungeonSceneEvent::RandomLevel());
}

void RandomDungeonManager::OnRestart(RestartDungeonLevelEvent&) {
    EntityEvents::Invoke(LoadRandomDungeonSceneEvent(_currentLevel, TeleportEffectType::None));
}

} // namespace WildWeave
