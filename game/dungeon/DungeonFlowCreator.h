#pragma once
// The seeded flow of a dungeon run: DungeonFlowCreator turns a seed, the length and branch ranges and
// the extra tile sets into the layout generator's flow: a start node, the main path (one line, or a
// line, a transition node, the injected section, a transition node and a line) and a goal node. Every
// draw happens inside a random scope opened with the seed, so one seed gives one flow and the game's
// random sequence is where it was afterwards, also when building fails.
//
// Its assets are never changed: the lines use copies of the archetypes, given the branch ranges and the
// extra tile sets. The flow and those copies are new and owned by the caller: DestroyDungeonFlow ends
// them together. Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/dungeon/DungeonArchetype.h"
#include "engine/dungeon/DungeonFlow.h"
#include "engine/dungeon/IntRange.h"
#include "engine/dungeon/TileInjectionRule.h"
#include "engine/dungeon/TileSet.h"
#include "packages/common/collections/IPropertyLabel.h"
#include "packages/common/collections/WeightedItem.h"
#include "packages/common/math/Range.h"
#include "packages/modifiable/OverrideProperty.h"

namespace WildWeave {

// A data asset: a section of another archetype that a flow may carry inside its main path, between two
// transition nodes. Both ranges are fractions of the main path within 0..1; the reader refuses a
// section that cannot fit its allowed stretch (DungeonConfigurationReaders.h).
class DungeonFlowArchetypeSettings final : public Engine::Object, public Verrin::Common::IPropertyLabel {
public:
    static constexpr const char* AssetTypeName = "DungeonFlowArchetypeSettings";

    explicit DungeonFlowArchetypeSettings(std::string name = "Dungeon Flow Archetype Settings")
        : Engine::Object(std::move(name)) {}

    Engine::Handle<Engine::DungeonArchetype> _archetype;
    // Length of the potential archetype.
    Verrin::Common::Range _lengthOfInjectedArchetype{0.25f, 0.4f};
    // Range where injected archetype is allowed to spawn.
    Verrin::Common::Range _allowedRangeForInjectedArchetype{0.05f, 0.95f};
    std::vector<Engine::Handle<Engine::TileSet>> _transitionTiles;

    // The archetype's name, the label of its weighted item; empty without one.
    std::string Name() const override;
};

using ArchetypeSettingsOverride = Verrin::Common::OverrideProperty<Engine::Handle<DungeonFlowArchetypeSettings>>;

class DungeonFlowCreator {
public:
    // Tilesets/Archetypes
    Engine::Handle<Engine::DungeonArchetype> _baseArchetype;
    Engine::Handle<Engine::TileSet> _startTile;
    Engine::Handle<Engine::TileSet> _endTile;
    std::vector<Verrin::Common::WeightedItem<Engine::Handle<DungeonFlowArchetypeSettings>>> _injectedArchetype;

    // A new flow (see above). Without the override flag the section is a weighted pick over at least a
    // total weight of 1, the rest of 1 being no section. ArgumentException when the base archetype or
    // the start or end tile set is gone; the flow builder's error for a graph it refuses.
    Engine::DungeonFlow* GenerateDungeonFlow(int32_t seed, const ArchetypeSettingsOverride& configurationArchetypeSettings,
                                             Engine::IntRange length, Engine::IntRange branchCount,
                                             Engine::IntRange branchingDepth,
                                             const std::vector<Engine::Handle<Engine::TileSet>>& additiveTileSets,
                                             const std::vector<Engine::Handle<Engine::TileSet>>& additiveBranchTileSets,
                                             const std::vector<Engine::TileInjectionRule>* tileInjectionRules) const;

    // Destroys a flow made by GenerateDungeonFlow and the archetype copies its lines use.
    static void DestroyDungeonFlow(Engine::DungeonFlow* flow);
};

} // namespace WildWeave
