/*
 * Adds three console commands that swap the generated dungeon for one single tile, list the tiles
 * available for that, and bring the normal dungeon back. The commands are static: each looks up
 * the live spawner in a shared state and forwards to it, or prints a message when there is none.
 * The spawner collects tile templates by name from the dungeon's flow and rebuilds that list
 * before each listing or placement. Placing a tile first clears what is there, then instantiates
 * the template at the origin and moves the user to it.
 */
#include "game/dungeon/debug/CairnworkDebugTileSpawner.h"

#include <limits>

#include "engine/console/DeveloperConsole.h"
#include "engine/console/DevelopmentCommands.h"
#include "engine/core/EngineState.h"
#include "engine/di/Injector.h"
#include "engine/dungeon/Doorway.h"
#include "engine/dungeon/Dungeon.h"
#include "engine/dungeon/DungeonFlow.h"
#include "engine/dungeon/Tile.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/ObjectTemplateInstantiator.h"
#include "engine/runtime/TemplatePlacement.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/Transform.h"
#include "packages/scene/user/IUserHead.h"

namespace WildWeave::Code {

using Engine::DeveloperConsole;

namespace {

// Shared between the static commands and the spawner. Handles are used because both objects can be
// destroyed elsewhere, after which Get returns null. The tile's handle is not reset when a spawner
// goes, so a later spawner can still find and remove the tile.
struct DebugTileState {
    Engine::Handle<CairnworkDebugTileSpawner> instance;
    Engine::Handle<Engine::SceneObject> currentlyDebuggingTile;
};

DebugTileState& State() { return Engine::EngineState::Get<DebugTileState>(Engine::TeardownRank::LiveObjects); }

// The live instance whose object still carries its runtime dungeon; else prints why there is none.
CairnworkDebugTileSpawner* LiveInstance() {
    CairnworkDebugTileSpawner* instance = CairnworkDebugTileSpawner::Instance();
    if (instance == nullptr || instance->sceneObject().GetComponent<Engine::RuntimeDungeon>() == nullptr) {
        DeveloperConsole::Print(CairnworkDebugTileSpawner::NoDungeonMessage);
        return nullptr;
    }
    return instance;
}

} // namespace

CairnworkDebugTileSpawner::CairnworkDebugTileSpawner() {
    // A function-local static, so the type is registered once, on the first construction; the
    // comma expression merely turns the call into a value to store.
    static const bool registered =
        (Engine::ComponentTypes::Register<CairnworkDebugTileSpawner>(&CairnworkDebugTileSpawner::CopyFields), true);
    (void)registered;
}

void CairnworkDebugTileSpawner::InjectMembers(Engine::DI::Injector& in) {
    // Both dependencies may be absent, so every use checks for null: without user info no nearest
    // tile is found, and without a locomotion manager the user is not moved.
    in.Optional(_locomotionManager);
    in.Optional(_userInfo);
    in.Method(this, &CairnworkDebugTileSpawner::Construct);
}

// Held weakly so that the spawner does not keep the container alive; DebugTile locks it for each
// use.
void CairnworkDebugTileSpawner::Construct(Engine::DI::DiContainer& container) { _instantiator = container.weak_from_this(); }

bool CairnworkDebugTileSpawner::RegisterConsoleCommands() {
    bool all = Engine::DevelopmentCommands::Register(ListTilesCommandName, "Lists the names of all the tiles that can be debugged.",
                                                     [](const std::vector<std::string>&) { ListTilesCommand(); });
    // The call stands to the left of the &&, so this command is registered even when an earlier
    // one failed. With the operands swapped, one failure would skip the rest.
    all = Engine::DevelopmentCommands::Register(DebugTileCommandName,
                                                "Clears the current dungeon and spawns just the given tile by name.",
                                                [](const std::vector<std::string>& args) { DebugTileCommand(args); }) &&
          all;
    all = Engine::DevelopmentCommands::Register(StopDebugTileCommandName,
                                                "Unloads the current debugging tile and reloads the normal dungeon generation.",
                                                [](const std::vector<std::string>&) { StopDebugTileCommand(); }) &&
          all;
    return all;
}

void CairnworkDebugTileSpawner::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::SubsystemRegistration, "CairnworkDebugTileSpawner.RegisterConsoleCommands",
                                        [] { RegisterConsoleCommands(); });
}

CairnworkDebugTileSpawner* CairnworkDebugTileSpawner::Instance() { return State().instance.Get(); }

Engine::SceneObject* CairnworkDebugTileSpawner::CurrentlyDebuggingTile() { return State().currentlyDebuggingTile.Get(); }

void CairnworkDebugTileSpawner::ListTilesCommand() {
    if (CairnworkDebugTileSpawner* instance = LiveInstance()) instance->ListTiles();
}

void CairnworkDebugTileSpawner::DebugTileCommand(const std::vector<std::string>& args) {
    if (CairnworkDebugTileSpawner* instance = LiveInstance()) instance->DebugTile(args);
}

void CairnworkDebugTileSpawner::StopDebugTileCommand() {
    if (CairnworkDebugTileSpawner* instance = LiveInstance()) instance->StopDebugTile();
}

void CairnworkDebugTileSpawner::Awake() {
    // The spawner that woke last is the one the commands use.
    State().instance = Engine::Handle<CairnworkDebugTileSpawner>(this);
    RefreshTilePrefabs();
}

void CairnworkDebugTileSpawner::OnDestroy() {
    // Clears the entry only if it is still this spawner. When A wakes, then B, and A is destroyed
    // afterwards, B stays reachable.
    if (State().instance.Get() == this) State().instance = nullptr;
}

void CairnworkDebugTileSpawner::RefreshTilePrefabs() {
    // Emptied before the checks, so that without a dungeon or flow the list ends up empty instead
    // of keeping old templates.
    _tilePrefabs.clear();
    const Engine::RuntimeDungeon* dungeon = _dungeon.Get();
    const Engine::DungeonFlow* flow = dungeon != nullptr ? dungeon->generator().dungeonFlow().Get() : nullptr;
    if (flow == nullptr) return;
    for (const Engine::Handle<Engine::TileSet>& set : flow->GetUsedTileSets()) {
        const Engine::TileSet* tileSet = set.Get();
        if (tileSet == nullptr) continue;
        for (const Engine::WeightedTile& entry : tileSet->tiles()) {
            const Engine::ObjectTemplate* tile = entry.tile.Get();
            if (tile == nullptr) continue;
            bool replaced = false;
            // Names are unique in the list. A later template with the same name replaces the
            // earlier one but keeps its position, so a tile used in several sets is listed once.
            for (auto& [name, prefab] : _tilePrefabs)
                if (name == tile->name()) {
                    prefab = entry.tile;
                    replaced = true;
                }
            if (!replaced) _tilePrefabs.emplace_back(tile->name(), entry.tile);
        }
    }
}

// Exact, case-sensitive match. An unknown name gives an empty handle, which the caller has to
// test.
Engine::Handle<Engine::ObjectTemplate> CairnworkDebugTileSpawner::FindTilePrefab(const std::string& name) const {
    for (const auto& [key, prefab] : _tilePrefabs)
        if (key == name) return prefab;
    return {};
}

std::string CairnworkDebugTileSpawner::NearestTileName() const {
    const Verrin::Scene::User::IUserInfo* user = _userInfo.Get();
    const Verrin::Scene::User::IUserHead* head = user != nullptr ? user->Head() : nullptr;
    const Engine::RuntimeDungeon* runtime = _dungeon.Get();
    const Engine::Dungeon* dungeon = runtime != nullptr ? runtime->generator().currentDungeon() : nullptr;
    if (head == nullptr || dungeon == nullptr) return {};
    const Engine::Vector3 point = head->Transform().position();
    const Engine::Tile* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Engine::Handle<Engine::Tile>& handle : dungeon->allTiles()) {
        const Engine::Tile* tile = handle.Get();
        if (tile == nullptr) continue;
        const float distance = tile->worldBounds().SqrDistance(point);
        // The null test accepts the first live tile whatever its distance. After that the
        // comparison is strict, so of two tiles equally far away the earlier one wins.
        if (nearest == nullptr || distance < best) {
            nearest = tile;
            best = distance;
        }
    }
    if (nearest == nullptr) return {};
    const std::string& name = nearest->sceneObject().name();
    // Cuts the suffix of instantiated objects, so "Hall(Clone)" gives "Hall", the name of its
    // template. Without the suffix, find returns npos and the whole name is kept.
    return name.substr(0, name.find("(Clone)"));
}

void CairnworkDebugTileSpawner::ListTiles() {
    RefreshTilePrefabs();
    for (const auto& entry : _tilePrefabs) DeveloperConsole::Print(entry.first);
}

void CairnworkDebugTileSpawner::DebugTile(const std::vector<std::string>& args) {
    RefreshTilePrefabs();
    std::string name;
    if (!args.empty()) {
        // The console splits a name at its spaces, so the words are joined again: "Long" and
        // "Hall" become "Long Hall".
        for (const std::string& word : args) name += (name.empty() ? "" : " ") + word;
    } else if (const Engine::SceneObject* placed = CurrentlyDebuggingTile()) {
        // With no name given, the tile on display is placed afresh. Its object was renamed to the
        // template's name when it was made, so no suffix has to be cut.
        name = placed->name();
    } else {
        name = NearestTileName();
        if (name.empty()) {
            DeveloperConsole::Print(NoTileNearMessage);
            return;
        }
    }
    // Looked up before anything is destroyed, so a mistyped name leaves the current dungeon or
    // tile as it is.
    const Engine::Handle<Engine::ObjectTemplate> kept = FindTilePrefab(name);
    if (kept.Get() == nullptr) {
        DeveloperConsole::Print("Could not find a tile with the name: " + name +
                                ". Use the command \"list-tiles\" to print the names of all available tiles.");
        return;
    }

    const Engine::Handle<CairnworkDebugTileSpawner> self(this);
    if (Engine::SceneObject* placed = CurrentlyDebuggingTile()) Engine::Object::DestroyImmediate(placed);
    State().currentlyDebuggingTile = nullptr;
    if (Engine::RuntimeDungeon* runtime = _dungeon.Get()) runtime->generator().Clear();
    // Clearing runs the tiles' OnDestroy, which may take this object or the template with it.
    if (self.Get() == nullptr || kept.Get() == nullptr) return;

    const Engine::Vector3 origin = Engine::Vector3::zero();
    const Engine::Quaternion identity = Engine::Quaternion::identity();
    Engine::SceneObject* made = nullptr;
    // Goes through the container while it is alive; plain instantiation is the fallback when none
    // was injected or it is already gone.
    if (const std::shared_ptr<Engine::DI::DiContainer> container = _instantiator.lock())
        made = container->InstantiateTemplate<Engine::ObjectTemplateInstantiator>(*kept.Get(),
                                                                                  Engine::TemplatePlacement::At(origin, identity));
    else
        made = Engine::Instantiate(*kept.Get(), origin, identity);
    const Engine::Handle<Engine::SceneObject> tile(made);
    // Checked again because either object may be gone once the template has been instantiated; the
    // members used below need this spawner alive.
    if (tile.Get() == nullptr || self.Get() == nullptr) return;
    tile->SetName(name);
    State().currentlyDebuggingTile = tile;

    const Engine::Tile* tileComponent = tile->GetComponent<Engine::Tile>();
    const Engine::Doorway* doorway = tileComponent != nullptr ? tileComponent->entrance().Get() : nullptr;
    // Falls back to any doorway below the tile when no entrance is assigned.
    if (doorway == nullptr) doorway = tile->GetComponentInChildren<Engine::Doorway>();
    Engine::Vector3 spot;
    if (doorway != nullptr)
        spot = doorway->position() - doorway->forward() * 0.5f;
    else if (tileComponent != nullptr)
        spot = tile->transform().TransformPoint(tileComponent->boundsCenter());
    else
        spot = tile->transform().position();
    // The height is dropped, so a doorway at (4, 1.2, 10) facing (0, 0, 1) gives the spot (4, 1.2,
    // 9.5) and the user is put at (4, 0, 9.5).
    if (Verrin::Locomotion::ILocomotionManager* locomotion = _locomotionManager.Get())
        locomotion->SetPosition(Engine::Vector3(spot.x, 0.0f, spot.z), identity);
}

void CairnworkDebugTileSpawner::StopDebugTile() {
    Engine::SceneObject* placed = CurrentlyDebuggingTile();
    // With no tile on display the command ends here, so a normal dungeon is not generated anew by
    // accident.
    if (placed == nullptr) return;
    Engine::Object::DestroyImmediate(placed);
    State().currentlyDebuggingTile = nullptr;
    if (Engine::RuntimeDungeon* runtime = _dungeon.Get()) runtime->Generate();
}

} // namespace WildWeave::Code
