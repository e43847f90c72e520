#pragma once
// Places a grimoire page unless it was collected before: in the first frame of its life (Start) it
// reads the page number of the GrimoirePage on its template and, when the "Grimoire Pages" record does
// not list that number, spawns the template as a new entity at its own position with no rotation,
// spawned by no entity. A template without a GrimoirePage is logged and spawns nothing. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/save/GrimoireNotesSaveData.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Voice {

class GrimoirePageSpawner : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    GrimoirePageSpawner();
    static void CopyFields(const GrimoirePageSpawner& from, GrimoirePageSpawner& to);
    void InjectMembers(Engine::DI::Injector& in) override { in(_notesSaveData); }

    // Editor data.
    void SetGrimoirePage(Common::Prefab grimoirePage) { _grimoirePage = std::move(grimoirePage); }
    // The record when no container injects it.
    void SetReferences(std::shared_ptr<Save::GrimoireNotesSaveData> notesSaveData) { _notesSaveData = std::move(notesSaveData); }

    // The page it spawned; the null entity when it spawned none.
    ::Verrin::Entities::Entity SpawnedPage() const noexcept { return _spawnedPage; }

    void Start() override;

private:
    friend void RegisterVoiceGrimoireFieldTables(); // the stored fields' table

    Common::Prefab _grimoirePage;
    std::shared_ptr<Save::GrimoireNotesSaveData> _notesSaveData;
    ::Verrin::Entities::Entity _spawnedPage;
};

} // namespace Verrin::WildWeave::Voice
