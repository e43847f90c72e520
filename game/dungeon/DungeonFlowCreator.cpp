/*
 * Builds a dungeon flow from a seed and settings, laid out as start, one or three archetype lines,
 * and goal. GenerateDungeonFlow works on adjusted clones, so the source archetypes stay unchanged,
 * and holds the clones and the flow in local owners until the graph is complete. On success both
 * pass to the caller, who gives them back through DestroyDungeonFlow.
 */
#include "game/dungeon/DungeonFlowCreator.h"

#include <algorithm>
#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/dungeon/DungeonFlowBuilder.h"
#include "packages/common/math/RandomScope.h"
#include "packages/common/math/RangeExtensions.h"

namespace WildWeave {

namespace {

using TileSetList = std::vector<Engine::Handle<Engine::TileSet>>;

// Archetype copies that go with the flow unless building it fails.
struct Copies {
    std::vector<Engine::DungeonArchetype*> made;
    ~Copies() {
        for (Engine::DungeonArchetype* copy : made) Engine::Object::DestroyImmediate(copy);
    }
    // The additive tile sets are appended to those the archetype already has; the branch count and
    // depth replace its own.
    Engine::DungeonArchetype* Adjusted(const Engine::DungeonArchetype& archetype, Engine::IntRange branchCount,
                                       Engine::IntRange branchingDepth, const TileSetList& tileSets, const TileSetList& branchTileSets) {
        Engine::DungeonArchetype* copy = archetype.Clone();
        // Recorded before the copy is adjusted, so a failure in the steps below still destroys it.
        made.push_back(copy);
        copy->SetBranchCount(branchCount);
        copy->SetBranchingDepth(branchingDepth);
        copy->tileSets().insert(copy->tileSets().end(), tileSets.begin(), tileSets.end());
        copy->branchCapTileSets().insert(copy->branchCapTileSets().end(), branchTileSets.begin(), branchTileSets.end());
        return copy;
    }
};

} // namespace

std::string DungeonFlowArchetypeSettings::Name() const {
    const Engine::DungeonArchetype* archetype = _archetype.Get();
    return archetype != nullptr ? archetype->name() : std::string();
}

Engine::DungeonFlow* DungeonFlowCreator::GenerateDungeonFlow(
    int32_t seed, const ArchetypeSettingsOverride& configurationArchetypeSettings, Engine::IntRange length,
    Engine::IntRange branchCount, Engine::IntRange branchingDepth, const TileSetList& additiveTileSets,
    const TileSetList& additiveBranchTileSets, const std::vector<Engine::TileInjectionRule>* tileInjectionRules) const {
    // The three checks come before anything is created, so a refusal leaves nothing to undo.
    const Engine::DungeonArchetype* base = _baseArchetype.Get();
    if (base == nullptr) throw Engine::ArgumentException("The dungeon flow creator has no base archetype.");
    if (_startTile.IsNull()) throw Engine::ArgumentException("The dungeon flow creator has no start tile set.");
    if (_endTile.IsNull()) throw Engine::ArgumentException("The dungeon flow creator has no end tile set.");

    Copies copies;
    Engine::DungeonArchetype* baseCopy = copies.Adjusted(*base, branchCount, branchingDepth, additiveTileSets, additiveBranchTileSets);

    // The random draws below happen inside this scope. Their order (section, length, start) is
    // part of the result: reordering them or adding one in between changes the flow a given seed
    // produces.
    auto scope = Verrin::Common::RandomScope::New(seed);
    // Declared after the copies, so on an exception the flow is destroyed before the archetypes
    // its lines refer to.
    std::unique_ptr<Engine::DungeonFlow, void (*)(Engine::DungeonFlow*)> flow(
        new Engine::DungeonFlow("Dungeon Flow " + std::to_string(seed)), [](Engine::DungeonFlow* f) { Engine::Object::DestroyImmediate(f); });
    flow->SetLength(length);
    flow->SetBranchCount(branchCount);
    flow->SetBranchMode(Engine::BranchMode::Global);
    if (tileInjectionRules != nullptr)
        flow->tileInjectionRules().insert(flow->tileInjectionRules().end(), tileInjectionRules->begin(), tileInjectionRules->end());

    Engine::DungeonFlowBuilder builder(*flow);
    builder.AddNode(_startTile, "Start");

    // An active override skips the weighted pick altogether. If its value is empty, no section is
    // injected and the flow gets the single base line.
    const DungeonFlowArchetypeSettings* section =
        configurationArchetypeSettings.ShouldOverride() ? configurationArchetypeSettings.Value().Get()
                                                        : Verrin::Common::GetWeightedRandomOrDefault(_injectedArchetype).Get();
    const Engine::DungeonArchetype* sectionArchetype = section != nullptr ? section->_archetype.Get() : nullptr;
    if (sectionArchetype != nullptr) {
        Engine::DungeonArchetype* sectionCopy =
            copies.Adjusted(*sectionArchetype, branchCount, branchingDepth, additiveTileSets, additiveBranchTileSets);
        // Drawn before the start, because the latest possible start depends on this length.
        const float r = Verrin::Common::GetRandom(section->_lengthOfInjectedArchetype);
        // Taking r off the upper limit keeps the section's end inside the allowed stretch. With r
        // = 0.3 and 0.05 to 0.95 allowed, s lies between 0.05 and 0.65; s = 0.4 gives lines of
        // 0.4, 0.3 and 0.3, which together fill the whole length.
        const float s = Verrin::Common::GetRandom(
            Verrin::Common::Range(section->_allowedRangeForInjectedArchetype.min, section->_allowedRangeForInjectedArchetype.max - r));
        builder.AddLine(Engine::Handle<Engine::DungeonArchetype>(baseCopy), s)
            .AddNode(section->_transitionTiles, "Transition")
            .AddLine(Engine::Handle<Engine::DungeonArchetype>(sectionCopy), r)
            .AddNode(section->_transitionTiles, "Transition")
            .AddLine(Engine::Handle<Engine::DungeonArchetype>(baseCopy), 1.0f - s - r);
    } else {
        builder.AddLine(Engine::Handle<Engine::DungeonArchetype>(baseCopy), 1.0f);
    }
    builder.AddNode(_endTile, "Goal").Complete();
    scope.Dispose();
    // Emptying the list stops its destructor from destroying the copies, which now go with the
    // flow. It has to stay after Complete, so that a failure while building still cleans them up.
    copies.made.clear();
    return flow.release();
}

// Meant for flows made by GenerateDungeonFlow: it destroys the archetypes on the lines too, which
// would take shared ones with it if the flow used them directly.
void DungeonFlowCreator::DestroyDungeonFlow(Engine::DungeonFlow* flow) {
    if (flow == nullptr) return;
    // Gathered without duplicates, since a flow with an injected section has the base copy on its
    // first and last line: three lines, two archetypes. Destroying per line would hit that copy
    // twice.
    std::vector<Engine::DungeonArchetype*> archetypes;
    for (const Engine::GraphLine& line : flow->lines())
        if (Engine::DungeonArchetype* archetype = line.archetype.Get();
            archetype != nullptr && std::find(archetypes.begin(), archetypes.end(), archetype) == archetypes.end())
            archetypes.push_back(archetype);
    for (Engine::DungeonArchetype* archetype : archetypes) Engine::Object::DestroyImmediate(archetype);
    Engine::Object::DestroyImmediate(flow);
}

} // namespace WildWeave
