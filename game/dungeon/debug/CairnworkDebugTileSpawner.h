#pragma once
// A developer tool for working on one dungeon tile, on the object carrying the runtime dungeon: the
// live instance behind three developer-console commands (they exist in a development run only):
//
//   "list-tiles"       prints the name of every tile template the dungeon's flow can use, one a line,
//                      in the order the flow's tile sets list them (a later template of the same name
//                      replaces the earlier one in its place).
//   "debug_tile ..."   the tile named by the words joined with single spaces; without words, the
//                      placed debug tile's name (rebuilding it), else the generated tile whose world box
//                      is nearest the player's head (the first of equal ones), its name cut before its
//                      first "(Clone)". It destroys the placed debug tile and clears the generated
//                      dungeon, makes the tile at the world origin, unrotated, at the scene's root,
//                      named as asked, and moves the rig (LocomotionManager.SetPosition, height 0, no
//                      turn) half a unit inside its entrance (the first doorway of its tree; without
//                      one, the middle of its box).
//   "stop_debug_tile"  destroys the placed debug tile and generates the dungeon again; nothing when no
//                      debug tile is placed.
//
// Reports, each leaving the current dungeon untouched: "Couldn't find any tile the player is close to."
// (no generated tile, or no head to measure from), "Could not find a tile with the name: <name>. Use the
// command "list-tiles" to print the names of all available tiles.", and, outside a dungeon (no live
// instance with a runtime dungeon), NoDungeonMessage.
//
// The tile list is read from the generator's flow when the component wakes and again at each command,
// since the run managers give the generator its flow after their objects wake. Tiles are made through
// the container that injected this component (plain instantiation when none did). The live instance
// and the placed debug tile are class-wide, kept as checked references. Main thread only.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave::Code {

class CairnworkDebugTileSpawner final : public Verrin::Common::WiredComponent<CairnworkDebugTileSpawner>,
                                        public Engine::IInjectableComponent {
public:
    static constexpr const char* ListTilesCommandName = "list-tiles";
    static constexpr const char* DebugTileCommandName = "debug_tile";
    static constexpr const char* StopDebugTileCommandName = "stop_debug_tile";
    static constexpr const char* NoTileNearMessage = "Couldn't find any tile the player is close to.";
    static constexpr const char* NoDungeonMessage = "There is no dungeon here to debug tiles of.";

    using TilePrefabs = std::vector<std::pair<std::string, Engine::Handle<Engine::ObjectTemplate>>>;

    CairnworkDebugTileSpawner();
    static void CopyFields(const CairnworkDebugTileSpawner&, CairnworkDebugTileSpawner&) {}

    static constexpr auto Wiring() {
        using namespace Verrin::Common;
        return WireFields(GetComponentAttribute(&CairnworkDebugTileSpawner::_dungeon));
    }

    void InjectMembers(Engine::DI::Injector& in) override;

    // The three commands, registered with the developer console in a development run; true when they
    // are registered after the call.
    static bool RegisterConsoleCommands();
    // Registers RegisterConsoleCommands at subsystem registration.
    static void RegisterLoadTimeHooks();

    static void ListTilesCommand();
    static void DebugTileCommand(const std::vector<std::string>& args);
    static void StopDebugTileCommand();

    // The live instance, or null.
    static CairnworkDebugTileSpawner* Instance();
    // The tile the last "debug_tile" placed, or null.
    static Engine::SceneObject* CurrentlyDebuggingTile();

    const TilePrefabs& tilePrefabs() const noexcept { return _tilePrefabs; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Construct(Engine::DI::DiContainer& container);
    void RefreshTilePrefabs();
    // Null when no template of the flow has the name.
    Engine::Handle<Engine::ObjectTemplate> FindTilePrefab(const std::string& name) const;
    // The name of the generated tile nearest the head, cut before "(Clone)"; empty when there is none.
    std::string NearestTileName() const;
    void ListTiles();
    void DebugTile(const std::vector<std::string>& args);
    void StopDebugTile();

    Engine::Handle<Engine::RuntimeDungeon> _dungeon;
    Engine::Ref<Verrin::Locomotion::ILocomotionManager> _locomotionManager;
    Engine::Ref<Verrin::Scene::User::IUserInfo> _userInfo;
    std::weak_ptr<Engine::DI::DiContainer> _instantiator;
    TilePrefabs _tilePrefabs;
};

} // namespace WildWeave::Code
