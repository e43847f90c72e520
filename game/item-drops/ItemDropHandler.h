#pragma once
// Scatters random items from a killed entity that carries an enabled DropItemOnKilledComponent. How
// many: one weighted pick of the entity's ItemDropAmountComponent, else of the handler's amounts (an
// empty table drops nothing). Each item: a weighted pick of the entity's ItemDropTableComponent, else of
// the table chosen for the current platform when the handler woke; spawned at the killed entity's
// centre of mass with it as source, pushed (velocity change) along a random direction × spawn force when
// it has a body, given the drop light under its transform, and marked FloatOnItemDropComponent. A pick
// that gives no template spawns nothing for that item. Listens to every EntityKilledEvent while
// enabled. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/assets/PrefabWeightedCollection.h"
#include "packages/common/collections/WeightedItem.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"
#include "packages/scene/platforms/Platform.h"

namespace WildWeave {

class ItemDropHandler : public Engine::SceneComponent {
public:
    // An item table and the platforms it is for.
    struct ItemDropPlatformMask {
        Engine::Handle<Verrin::Common::PrefabWeightedCollection> PrefabWeightedCollection;
        Verrin::WildWeave::PlatformMask PlatformMask;
    };

    ~ItemDropHandler() override;

    // Editor data.
    void SetListOfSpawnables(std::vector<ItemDropPlatformMask> list) { _listOfSpawnables = std::move(list); }
    void SetRandomItemsAmount(std::vector<Verrin::Common::WeightedItem<int>> amounts) { _randomItemsAmount = std::move(amounts); }
    void SetDropLight(Verrin::Common::Prefab light) { _dropLight = std::move(light); }
    void SetSpawnForce(float force) { _spawnForce = force; }
    void SetUpwardsForceRange(Verrin::Common::Range range) { _upwardsForceRange = range; }
    void SetSideForces(Verrin::Common::Range range) { _sideForces = range; }

    // The table of the last entry whose mask includes the platform; null when none does.
    static Engine::Handle<Verrin::Common::PrefabWeightedCollection> ChooseCollection(
        const std::vector<ItemDropPlatformMask>& list, Verrin::WildWeave::Platform platform);
    // (side x, up, side z) normalised; zero when its length is 1e-5 or less.
    static Engine::Vector3 DropDirection(float up, float sideX, float sideZ);

    Verrin::Common::PrefabWeightedCollection* CollectionToUse() const { return _collectionToUse.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEntityKilled(EntityKilledEvent& killed, Verrin::Entities::Entity target);
    void DropItem(Verrin::Entities::Entity killed, const Verrin::Common::PrefabWeightedCollection* table);

    std::vector<ItemDropPlatformMask> _listOfSpawnables;
    std::vector<Verrin::Common::WeightedItem<int>> _randomItemsAmount;
    Verrin::Common::Prefab _dropLight;
    float _spawnForce = 2.0f;
    Verrin::Common::Range _upwardsForceRange{0.1f, 1.0f};
    Verrin::Common::Range _sideForces{-1.0f, 1.0f};
    Engine::Handle<Verrin::Common::PrefabWeightedCollection> _collectionToUse;
    bool _listening = false;
};

} // namespace WildWeave
