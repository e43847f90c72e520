/*
 * Forwards a finished generation from the runtime dungeon on the same object to ActiveDungeon.
 * Awake finds the generator's owner, OnEnable subscribes to its status event and OnDisable
 * unsubscribes. Awake has to run first, since OnEnable does nothing while the handle is empty.
 */
#include "game/dungeon/ActiveDungeonAssigner.h"

#include "engine/scene/SceneObject.h"
#include "game/dungeon/ActiveDungeon.h"

namespace WildWeave {

namespace {
using StatusHandler = Engine::DungeonGenerator::StatusChangedHandler;
}

void ActiveDungeonAssigner::Awake() {
    _runtimeDungeon = Engine::Handle<Engine::RuntimeDungeon>(sceneObject().GetComponent<Engine::RuntimeDungeon>());
}

void ActiveDungeonAssigner::OnEnable() {
    Engine::RuntimeDungeon* runtime = _runtimeDungeon.Get();
    // A second enable without a disable in between must not add the handler twice, or one
    // generation would be published twice.
    if (runtime == nullptr || _subscribed.Get() == runtime) return;
    runtime->generator().OnGenerationStatusChanged().Add(
        StatusHandler::From<&ActiveDungeonAssigner::OnGenerationStatusChanged>(this));
    _subscribed = _runtimeDungeon;
}

void ActiveDungeonAssigner::OnDisable() {
    // If the runtime dungeon is already gone, there is nothing to unsubscribe from and the handle
    // is just cleared.
    if (Engine::RuntimeDungeon* runtime = _subscribed.Get())
        runtime->generator().OnGenerationStatusChanged().Remove(
            StatusHandler::From<&ActiveDungeonAssigner::OnGenerationStatusChanged>(this));
    _subscribed = {};
}

void ActiveDungeonAssigner::OnDestroy() { ActiveDungeon::Reset(); }

void ActiveDungeonAssigner::OnGenerationStatusChanged(Engine::DungeonGenerator& generator, Engine::GenerationStatus status) {
    if (status != Engine::GenerationStatus::Complete) return;
    ActiveDungeon::SetDungeon(generator.currentDungeon());
}

} // namespace WildWeave
