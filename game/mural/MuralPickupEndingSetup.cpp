/*
 * Ends a dungeon level according to which scene event was injected. Awake handles the endless
 * dungeon and otherwise leaves the portal alone; InvokePickupEvent and InvokeDissolveEvent then
 * act on the mural and level held in the dungeon event. Injection has to come before Awake, which
 * decides once.
 */
#include "game/mural/MuralPickupEndingSetup.h"

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "game/mural/types/DungeonLevelCompletedEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave {

using Entities::Events::EntityEvents;

MuralPickupEndingSetup::MuralPickupEndingSetup() {
    static const bool registered =
        (Engine::ComponentTypes::Register<MuralPickupEndingSetup>(&MuralPickupEndingSetup::CopyFields), true);
    (void)registered;
}

// The wired listeners are the scene's, not the template's.
void MuralPickupEndingSetup::CopyFields(const MuralPickupEndingSetup& from, MuralPickupEndingSetup& to) {
    to._portal = from._portal;
    to._storedPickupEvent = from._storedPickupEvent;
}

void MuralPickupEndingSetup::OnAfterClone(const Engine::ComponentRemap& remap) {
    if (Engine::SceneObject* portal = _portal.Get())
        if (Engine::Transform* copy = remap.Map(&portal->transform())) _portal = &copy->sceneObject();
}

// Both are optional because a scene may be loaded by either event or by neither; an empty one is a
// valid state that the methods below test for.
void MuralPickupEndingSetup::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_dungeonSceneEvent);
    in.Optional(_randomDungeonSceneEvent);
}

void MuralPickupEndingSetup::Awake() {
    // The dungeon event wins if both are present.
    if (_dungeonSceneEvent || !_randomDungeonSceneEvent) return;
    if (Engine::SceneObject* portal = _portal.Get()) portal->SetActive(true);
    sceneObject().SetActive(false);
}

void MuralPickupEndingSetup::InvokePickupEvent() {
    if (_dungeonSceneEvent)
        EntityEvents::Invoke(DungeonLevelCompletedEvent{_dungeonSceneEvent->Mural, _dungeonSceneEvent->Level});
    else
        Engine::Log::Warning("A mural piece was picked up in a scene no dungeon event loaded: no level is recorded.", this);
    // Listener exceptions go to the log, so the stored calls below still run.
    _pickupEvent.InvokeGuarded([this](const std::exception& e) { Engine::Log::Exception(e, this); });
    _storedPickupEvent.Invoke();
}

void MuralPickupEndingSetup::InvokeDissolveEvent() {
    if (!_dungeonSceneEvent) return;
    const MuralSO* mural = _dungeonSceneEvent->Mural.Get();
    if (mural == nullptr) {
        Engine::Log::Error("The dungeon event of this level names no mural: the way on is not opened.", this);
        return;
    }
    // With a cap of 4, level 3 opens the portal, while 4 or more falls through to the final
    // encounter. The dissolve listeners run on the portal path only.
    if (_dungeonSceneEvent->Level < mural->MaxLevel()) {
        if (Engine::SceneObject* portal = _portal.Get()) portal->SetActive(true);
        _dissolveEvent.InvokeGuarded([this](const std::exception& e) { Engine::Log::Exception(e, this); });
        return;
    }
    EntityEvents::Invoke(LoadFinalLevelEncounterSceneEvent(mural->ID()));
}

} // namespace Verrin::WildWeave
