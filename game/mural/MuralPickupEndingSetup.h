#pragma once
// The dungeon end room's end of a mural level. The level's piece calls it: on pickup it records the
// level as completed (DungeonLevelCompletedEvent on the null entity) and raises its pickup event; once
// the piece has dissolved it opens the portal onward, or after the mural's last level played sends the
// player to the final encounter (LoadFinalLevelEncounterSceneEvent, on the null entity).
//
// The last level played is the mural's MaxLevel: with a cap below the mural's piece count no level
// past the cap is ever loaded, so the capped level leads to the final encounter. In the endless
// dungeon (a random-dungeon event and no mural event) the portal shows at once and this object hides.
// Without a dungeon event a pickup records nothing and a dissolve does nothing. Main thread only.
#include <optional>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/StoredEvent.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/types/IMuralPickupEnding.h"

namespace Verrin::WildWeave {

class MuralPickupEndingSetup : public Engine::SceneComponent,
                               public Engine::IInjectableComponent,
                               public IMuralPickupEnding {
public:
    MuralPickupEndingSetup();
    static void CopyFields(const MuralPickupEndingSetup& from, MuralPickupEndingSetup& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    void InvokePickupEvent() override;
    void InvokeDissolveEvent() override;

    // Editor-wired.
    Engine::CallbackList<void()>& PickupEvent() noexcept { return _pickupEvent; }
    Engine::CallbackList<void()>& DissolveEvent() noexcept { return _dissolveEvent; }
    void SetPortal(Engine::SceneObject* portal) { _portal = portal; }
    // Editor data: "_pickupEvent", the template's calls run after the code's pickup listeners.
    Engine::StoredEvent _storedPickupEvent;

protected:
    void Awake() override;
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    Engine::Handle<Engine::SceneObject> _portal;
    Engine::CallbackList<void()> _pickupEvent;
    Engine::CallbackList<void()> _dissolveEvent;
    std::optional<LoadDungeonSceneEvent> _dungeonSceneEvent;
    std::optional<LoadRandomDungeonSceneEvent> _randomDungeonSceneEvent;
};

} // namespace Verrin::WildWeave
