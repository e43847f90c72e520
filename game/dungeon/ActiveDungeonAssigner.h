#pragma once
// Publishes the dungeon of the runtime dungeon on its own object: whenever that generator completes a
// generation, ActiveDungeon is set to the new dungeon (other statuses, failure included, change
// nothing). Listens while enabled; resets ActiveDungeon when destroyed. Scene files place it as
// "WildWeave.ActiveDungeonAssigner" (DungeonRunFieldTables.h). Main thread only.
#include "engine/core/Handle.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class ActiveDungeonAssigner final : public Engine::SceneComponent {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Null when its object has no runtime dungeon.
    Engine::RuntimeDungeon* runtimeDungeon() const noexcept { return _runtimeDungeon.Get(); }

private:
    void OnGenerationStatusChanged(Engine::DungeonGenerator& generator, Engine::GenerationStatus status);

    Engine::Handle<Engine::RuntimeDungeon> _runtimeDungeon;
    // The generator listened to, so that the one subscribed is the one left.
    Engine::Handle<Engine::RuntimeDungeon> _subscribed;
};

} // namespace WildWeave
