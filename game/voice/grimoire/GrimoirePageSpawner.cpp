/*
 * Runs the collected check before spawning, so a listed page never comes into being. The template
 * pointer, its GrimoirePage and the record are each tested for null before use, and SpawnedPage
 * stays null on an early return.
 */
#include "game/voice/grimoire/GrimoirePageSpawner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/voice/grimoire/GrimoirePage.h"
#include "packages/entities-spawning/PrefabEntityContext.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;

GrimoirePageSpawner::GrimoirePageSpawner() {
    // The function-local static runs the registration once, at the first construction.
    static const bool registered =
        (Engine::ComponentTypes::Register<GrimoirePageSpawner>(&GrimoirePageSpawner::CopyFields), true);
    (void)registered;
}

void GrimoirePageSpawner::CopyFields(const GrimoirePageSpawner& from, GrimoirePageSpawner& to) {
    // The record and the spawned page are left out, so a copy does not report its source's page as
    // its own.
    to._grimoirePage = from._grimoirePage;
}

void GrimoirePageSpawner::Start() {
    const Engine::SceneObject* templateRoot = _grimoirePage.GameObject();
    const GrimoirePage* page = templateRoot != nullptr ? templateRoot->GetComponent<GrimoirePage>() : nullptr;
    if (page == nullptr) {
        Engine::Log::Warning("GrimoirePageSpawner has no page template carrying a GrimoirePage; it places nothing.", this);
        return;
    }
    // Without a record the page counts as uncollected and is spawned.
    if (_notesSaveData != nullptr) {
        const std::vector<int32_t>& collected = _notesSaveData->PageNumber;
        if (std::find(collected.begin(), collected.end(), page->PageNumber()) != collected.end()) return;
    }
    _spawnedPage = ::Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_grimoirePage)
                       .WithPosition(transform().position())
                       .WithRotation(Engine::Quaternion::identity())
                       .SpawnedBy(Entity::Null);
}

} // namespace Verrin::WildWeave::Voice
