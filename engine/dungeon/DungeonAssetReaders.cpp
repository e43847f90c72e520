/*
 * Turns parsed JSON into the contents of tile sets, archetypes and flows, looking up the assets it
 * names through the finder. The three readers share a pattern: they read and check into locals
 * first, and write to the asset only after the last step that can throw, so a refused asset is
 * never half written. The flow reader hands its graph to a DungeonFlowBuilder, whose Complete is
 * that last step.
 */
#include "engine/dungeon/DungeonAssetReaders.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/dungeon/DungeonFlowBuilder.h"
#include "engine/scene/ObjectTemplate.h"

namespace Engine {

namespace {

// The cast gives null for an asset of another type, so an unknown name and a name of the wrong
// kind end in the same exception, as does an empty finder. A key that is not a string throws a
// JSON type error before any lookup.
template <class T>
Handle<T> Find(const nlohmann::json& key, const DungeonAssetFinder& find, const char* what) {
    const std::string& name = key.get_ref<const std::string&>();
    T* found = find ? dynamic_cast<T*>(find(name)) : nullptr;
    if (found == nullptr) throw std::invalid_argument(std::string("'") + name + "' names no " + what + ".");
    return Handle<T>(found);
}

// A field left out gives an empty list, but one that is present must be an array: a lone string is
// not taken as a list of one, because get_ref throws on it.
std::vector<Handle<TileSet>> TileSets(const nlohmann::json& json, const char* field, const DungeonAssetFinder& find) {
    std::vector<Handle<TileSet>> sets;
    if (auto it = json.find(field); it != json.end())
        for (const nlohmann::json& key : it->get_ref<const nlohmann::json::array_t&>()) sets.push_back(Find<TileSet>(key, find, "tile set"));
    return sets;
}

// The fallback stands in for the whole range only. Once the field is present both ends are
// required, so {"min": 2} throws instead of borrowing its max from the fallback.
IntRange ReadIntRange(const nlohmann::json& json, const char* field, IntRange fallback) {
    auto it = json.find(field);
    if (it == json.end()) return fallback;
    return {it->at("min").get<int32_t>(), it->at("max").get<int32_t>()};
}

FloatRange ReadFloatRange(const nlohmann::json& json, const char* field) {
    auto it = json.find(field);
    if (it == json.end()) return {};
    return {it->at("min").get<float>(), it->at("max").get<float>()};
}

// A field left out gives no names; one element that is not a string makes the whole read throw.
std::vector<std::string> Names(const nlohmann::json& json, const char* field) {
    auto it = json.find(field);
    return it == json.end() ? std::vector<std::string>{} : it->get<std::vector<std::string>>();
}

} // namespace

// The list is replaced, not added to, so JSON without "tiles" leaves the tile set empty.
void ReadTileSet(const nlohmann::json& json, TileSet& tileSet, const DungeonAssetFinder& find) {
    std::vector<WeightedTile> tiles;
    if (auto it = json.find("tiles"); it != json.end())
        for (const nlohmann::json& entry : it->get_ref<const nlohmann::json::array_t&>())
            tiles.push_back({Find<ObjectTemplate>(entry.at("tile"), find, "tile template"), entry.value("weight", 1.0f)});
    tileSet.tiles() = std::move(tiles);
}

// Fields left out differ by kind: a missing list empties the archetype's list, while a missing
// range keeps the value the archetype has now.
void ReadDungeonArchetype(const nlohmann::json& json, DungeonArchetype& archetype, const DungeonAssetFinder& find) {
    std::vector<Handle<TileSet>> main = TileSets(json, "tileSets", find);
    std::vector<Handle<TileSet>> caps = TileSets(json, "branchCapTileSets", find);
    const IntRange branchCount = ReadIntRange(json, "branchCount", archetype.branchCount());
    const IntRange branchingDepth = ReadIntRange(json, "branchingDepth", archetype.branchingDepth());
    archetype.tileSets() = std::move(main);
    archetype.branchCapTileSets() = std::move(caps);
    archetype.SetBranchCount(branchCount);
    archetype.SetBranchingDepth(branchingDepth);
}

void ReadDungeonFlow(const nlohmann::json& json, DungeonFlow& flow, const DungeonAssetFinder& find) {
    const IntRange length = ReadIntRange(json, "length", flow.length());
    const IntRange branchCount = ReadIntRange(json, "branchCount", flow.branchCount());
    // Starts from the flow's present mode, which therefore stays when the field is left out.
    BranchMode mode = flow.branchMode();
    if (auto it = json.find("branchMode"); it != json.end()) {
        const std::string& name = it->get_ref<const std::string&>();
        if (name == "Local") mode = BranchMode::Local;
        else if (name == "Global") mode = BranchMode::Global;
        else throw std::invalid_argument("'" + name + "' is no branch mode (Local, Global).");
    }
    std::vector<TileInjectionRule> rules;
    if (auto it = json.find("tileInjectionRules"); it != json.end())
        for (const nlohmann::json& entry : it->get_ref<const nlohmann::json::array_t&>()) {
            // A fresh rule for each entry: its own defaults serve as the fallbacks for the flags
            // below, so nothing carries over from the entry before.
            TileInjectionRule rule;
            rule.tileSet = Find<TileSet>(entry.at("tileSet"), find, "tile set");
            rule.normalizedPathDepth = ReadFloatRange(entry, "normalizedPathDepth");
            rule.normalizedBranchDepth = ReadFloatRange(entry, "normalizedBranchDepth");
            rule.isRequired = entry.value("isRequired", rule.isRequired);
            rule.canAppearOnMainPath = entry.value("canAppearOnMainPath", rule.canAppearOnMainPath);
            rule.canAppearOnBranchPath = entry.value("canAppearOnBranchPath", rule.canAppearOnBranchPath);
            rules.push_back(std::move(rule));
        }
    // Unlike the other lists, these two are required: at throws when either is missing.
    const nlohmann::json::array_t& nodes = json.at("nodes").get_ref<const nlohmann::json::array_t&>();
    const nlohmann::json::array_t& lines = json.at("lines").get_ref<const nlohmann::json::array_t&>();
    // Adding 1 to the line count, not taking 1 from the node count, avoids unsigned wrap-around:
    // no nodes and no lines compares 0 with 1 and throws. One node and no lines passes here and is
    // refused by Complete.
    if (nodes.size() != lines.size() + 1) throw std::invalid_argument("A flow has one line fewer than it has nodes.");
    // The builder writes the graph only once it is whole and checked, so a refused one leaves the flow as it was.
    DungeonFlowBuilder builder(flow);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const nlohmann::json& node = nodes[i];
        builder.AddNode(TileSets(node, "tileSets", find), node.value("label", std::string()), node.value("allowLocksOnEntrance", false),
                        node.value("allowLocksOnExit", false), Names(node, "locks"), Names(node, "keys"));
        if (i < lines.size()) {
            const nlohmann::json& line = lines[i];
            builder.AddLine(Find<DungeonArchetype>(line.at("archetype"), find, "archetype"), line.value("length", 1.0f),
                            Names(line, "locks"), Names(line, "keys"));
        }
    }
    // Must come before the setters below: it can still refuse the graph, and by then none of the
    // flow's other values may have changed.
    builder.Complete();
    flow.SetLength(length);
    flow.SetBranchCount(branchCount);
    flow.SetBranchMode(mode);
    flow.tileInjectionRules() = std::move(rules);
}

} // namespace Engine
