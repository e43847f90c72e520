/*
 * Turns the JSON of dungeon configuration assets into their C++ objects, resolving references to
 * other assets by name through the supplied finder. Small helpers read one field or list each, and
 * the three public readers combine them. Those readers parse and check into locals and assign to
 * the target last, so an exception leaves the target as it was. AddDungeonConfigurationAssetTypes
 * registers two of them with the loader, while the flow creator is read as part of the levels
 * configuration.
 */
#include "game/dungeon/DungeonConfigurationReaders.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"

namespace WildWeave {

namespace {

using nlohmann::json;
using Verrin::Common::DataAssetJson::ReadCurve;
using Verrin::Common::DataAssetJson::ReadRange;

// Resolves an asset name to a typed handle. A null or empty key means "no asset" and gives an
// empty handle, so a caller that needs an asset must test for that itself. A name that is given
// but not found is an error.
template <class T>
Engine::Handle<T> Find(const json& key, const Engine::DungeonAssetFinder& find, const std::string& field, const char* what) {
    if (key.is_null()) return {};
    const std::string& name = key.get_ref<const std::string&>();
    if (name.empty()) return {};
    // The cast also rejects an asset of the wrong type: the name of an archetype where a tile set
    // is expected ends in the same exception as an unknown name, and so does an empty finder.
    T* found = find ? dynamic_cast<T*>(find(name)) : nullptr;
    if (found == nullptr) throw Engine::ArgumentException(field + ": '" + name + "' names no " + what + ".");
    return Engine::Handle<T>(found);
}

template <class T>
Engine::Handle<T> FindField(const json& object, const char* field, const Engine::DungeonAssetFinder& find, const char* what) {
    auto it = object.find(field);
    return it == object.end() ? Engine::Handle<T>() : Find<T>(*it, find, field, what);
}

// The list under a field, or an empty one if the field is absent. The empty list is static because
// a reference is returned; otherwise the reference points into the given JSON, which must outlive
// its use. A field that is present but isn't an array, null included, throws.
const json::array_t& Array(const json& object, const char* field) {
    static const json::array_t empty;
    auto it = object.find(field);
    return it == object.end() ? empty : it->get_ref<const json::array_t&>();
}

std::vector<Engine::Handle<Engine::TileSet>> ReadTileSets(const json& object, const char* field, const Engine::DungeonAssetFinder& find) {
    std::vector<Engine::Handle<Engine::TileSet>> sets;
    for (const json& key : Array(object, field)) {
        Engine::Handle<Engine::TileSet> set = Find<Engine::TileSet>(key, find, field, "tile set");
        // Find lets null and empty keys through, so they are refused here; the returned list has
        // no empty handles.
        if (set.IsNull()) throw Engine::ArgumentException(std::string(field) + ": an entry names no tile set.");
        sets.push_back(set);
    }
    return sets;
}

// Merges a JSON override into a property. The flag and the value are optional separately, and a
// part that is left out keeps what the property held: {"_value": 5} changes the value but not
// whether it overrides. The property is replaced after both parts are read, so a throwing reader
// leaves it alone.
template <class T, class Read>
void ReadOverride(const json& object, const char* field, Verrin::Common::OverrideProperty<T>& property, Read&& read) {
    auto it = object.find(field);
    if (it == object.end()) return;
    bool flag = property.ShouldOverride();
    T value = property.Value();
    if (auto f = it->find("_shouldOverride"); f != it->end()) f->get_to(flag);
    if (auto v = it->find("_value"); v != it->end()) value = read(*v);
    property = Verrin::Common::OverrideProperty<T>(std::move(value), flag);
}

// Gives json::get the shape of a reader function, so that simple numbers can go through
// ReadOverride like curves and ranges.
template <class T>
T Plain(const json& value) {
    return value.get<T>();
}

// Red, green and blue are required and throw when missing; alpha defaults to 1.
Engine::Color ReadColor(const json& j) {
    return {j.at("r").get<float>(), j.at("g").get<float>(), j.at("b").get<float>(), j.value("a", 1.0f)};
}

// Starts from a default LightingSetting, so when this is the reader for an override's _value,
// members missing from the JSON take the type's defaults and not those the property held before.
LightingSetting ReadLighting(const json& j, const Engine::DungeonAssetFinder& find) {
    LightingSetting setting;
    if (auto it = j.find("_BakedLightColor"); it != j.end()) setting._BakedLightColor = ReadColor(*it);
    setting._ReflectionCubemap = FindField<Engine::Texture2D>(j, "_ReflectionCubemap", find, "texture");
    setting._ReflectionIntensity = j.value("_ReflectionIntensity", setting._ReflectionIntensity);
    return setting;
}

DungeonFogSetting ReadFog(const json& j) {
    DungeonFogSetting setting;
    if (auto it = j.find("_FogColor"); it != j.end()) setting._FogColor = ReadColor(*it);
    if (auto it = j.find("_FogDensity"); it != j.end()) setting._FogDensity = ReadRange(*it);
    return setting;
}

// Shared by level overrides and additive tiles. An entry must name its spawn table, but both
// multipliers may be missing and then keep the defaults of a new EntityOverrideChance.
std::vector<EntityOverrideChance> ReadChances(const json& object, const Engine::DungeonAssetFinder& find) {
    std::vector<EntityOverrideChance> chances;
    for (const json& entry : Array(object, "EntityOverrideChances")) {
        EntityOverrideChance chance;
        chance.SpawnableEntity = FindField<Spawners::SpawnableDungeonEntityProvider>(entry, "SpawnableEntity", find, "spawn table");
        if (chance.SpawnableEntity.IsNull())
            throw Engine::ArgumentException("EntityOverrideChances: an entry names no spawnable entity.");
        if (auto it = entry.find("OverrideChance"); it != entry.end()) {
            ReadOverride(*it, "PathChanceMultiplier", chance.OverrideChance.PathChanceMultiplier, ReadCurve);
            ReadOverride(*it, "OverallChanceMultiplier", chance.OverrideChance.OverallChanceMultiplier, Plain<float>);
        }
        chances.push_back(std::move(chance));
    }
    return chances;
}

// An absent field gives a default FloatRange; one that is present must have both min and max, or
// at() throws.
Engine::FloatRange ReadFloatRange(const json& object, const char* field) {
    auto it = object.find(field);
    if (it == object.end()) return {};
    return {it->at("min").get<float>(), it->at("max").get<float>()};
}

std::vector<Engine::TileInjectionRule> ReadRules(const json& object, const Engine::DungeonAssetFinder& find) {
    std::vector<Engine::TileInjectionRule> rules;
    for (const json& entry : Array(object, "TileInjectionRules")) {
        Engine::TileInjectionRule rule;
        rule.tileSet = FindField<Engine::TileSet>(entry, "tileSet", find, "tile set");
        if (rule.tileSet.IsNull()) throw Engine::ArgumentException("TileInjectionRules: a rule names no tile set.");
        rule.normalizedPathDepth = ReadFloatRange(entry, "normalizedPathDepth");
        rule.normalizedBranchDepth = ReadFloatRange(entry, "normalizedBranchDepth");
        // The three flags fall back to the values a new rule starts with, so those defaults live
        // in the rule type alone.
        rule.isRequired = entry.value("isRequired", rule.isRequired);
        rule.canAppearOnMainPath = entry.value("canAppearOnMainPath", rule.canAppearOnMainPath);
        rule.canAppearOnBranchPath = entry.value("canAppearOnBranchPath", rule.canAppearOnBranchPath);
        rules.push_back(std::move(rule));
    }
    return rules;
}

// Reads one level's overrides on top of a default configuration; a missing field leaves its
// property at the default. The lambdas are there because ReadOverride hands its reader just the
// value, while lighting and archetype settings also need the finder.
DungeonLevelConfiguration ReadLevel(const json& j, const Engine::DungeonAssetFinder& find) {
    DungeonLevelConfiguration level;
    ReadOverride(j, "Seed", level.Seed, Plain<int32_t>);
    ReadOverride(j, "EnemySeed", level.EnemySeed, Plain<int32_t>);
    ReadOverride(j, "PropSeed", level.PropSeed, Plain<int32_t>);
    ReadOverride(j, "Length", level.Length, ReadRange);
    ReadOverride(j, "BranchCount", level.BranchCount, ReadRange);
    ReadOverride(j, "BranchingDepth", level.BranchingDepth, ReadRange);
    ReadOverride(j, "EnemyPathDistribution", level.EnemyPathDistribution, ReadCurve);
    ReadOverride(j, "EnemyDensityMultiplier", level.EnemyDensityMultiplier, Plain<float>);
    ReadOverride(j, "LightingSetting", level.LightingSetting, [&](const json& v) { return ReadLighting(v, find); });
    ReadOverride(j, "FogSetting", level.FogSetting, ReadFog);
    ReadOverride(j, "ArchetypeSettings", level.ArchetypeSettings, [&](const json& v) {
        // A null or empty _value is accepted here and stores an empty handle, so the override can
        // be switched on with no settings asset behind it.
        return Find<DungeonFlowArchetypeSettings>(v, find, "ArchetypeSettings", "dungeon flow archetype settings");
    });
    level.EntityOverrideChances = ReadChances(j, find);
    level.TileInjectionRules = ReadRules(j, find);
    return level;
}

// The curve comes in by value as the starting point and goes back with the parts found in the JSON
// replaced. An object with just StartRange keeps the EndRange and Curve passed in.
DungeonGlobalConfiguration::MinMaxCurve ReadMinMax(const json& object, const char* field, DungeonGlobalConfiguration::MinMaxCurve curve) {
    auto it = object.find(field);
    if (it == object.end()) return curve;
    if (auto f = it->find("StartRange"); f != it->end()) curve.StartRange = ReadRange(*f);
    if (auto f = it->find("EndRange"); f != it->end()) curve.EndRange = ReadRange(*f);
    if (auto f = it->find("Curve"); f != it->end()) curve.Curve = ReadCurve(*f);
    return curve;
}

bool WithinZeroToOne(const Verrin::Common::Range& range) {
    return range.min >= 0.0f && range.max <= 1.0f && range.min <= range.max;
}

} // namespace

// Ranges missing from the JSON keep the values already in the settings and are checked all the
// same, so a file that changes one range must still fit the other. With an allowed range of 0.2 to
// 0.8 there is room for 0.6: a length of 0.3 to 0.5 fits, one of 0.3 to 0.7 throws. A missing
// archetype or transition list, by contrast, clears the old one.
void ReadDungeonFlowArchetypeSettings(const json& json, DungeonFlowArchetypeSettings& settings, const Engine::DungeonAssetFinder& find) {
    Engine::Handle<Engine::DungeonArchetype> archetype = FindField<Engine::DungeonArchetype>(json, "_archetype", find, "archetype");
    Verrin::Common::Range length = settings._lengthOfInjectedArchetype;
    Verrin::Common::Range allowed = settings._allowedRangeForInjectedArchetype;
    if (auto it = json.find("_lengthOfInjectedArchetype"); it != json.end()) length = ReadRange(*it);
    if (auto it = json.find("_allowedRangeForInjectedArchetype"); it != json.end()) allowed = ReadRange(*it);
    if (!WithinZeroToOne(length))
        throw Engine::ArgumentException("_lengthOfInjectedArchetype " + length.ToString() + " must run forwards within 0..1.");
    if (!WithinZeroToOne(allowed))
        throw Engine::ArgumentException("_allowedRangeForInjectedArchetype " + allowed.ToString() + " must run forwards within 0..1.");
    // A longer section would put the line before it, or after it, below zero length.
    if (length.max > allowed.max - allowed.min)
        throw Engine::ArgumentException("_lengthOfInjectedArchetype " + length.ToString() + " does not fit the allowed range " +
                                        allowed.ToString() + ".");
    auto transitions = ReadTileSets(json, "_transitionTiles", find);
    // Without an archetype nothing is injected, so an empty transition list is acceptable then.
    if (!archetype.IsNull() && transitions.empty())
        throw Engine::ArgumentException("_transitionTiles: an injected section needs the tile sets of its transition nodes.");
    settings._archetype = archetype;
    settings._lengthOfInjectedArchetype = length;
    settings._allowedRangeForInjectedArchetype = allowed;
    settings._transitionTiles = std::move(transitions);
}

// The base archetype, start tile and end tile are required. An unknown name already throws inside
// FindField; the null checks catch fields that are missing, null or empty.
void ReadDungeonFlowCreator(const json& json, DungeonFlowCreator& creator, const Engine::DungeonAssetFinder& find) {
    DungeonFlowCreator read;
    read._baseArchetype = FindField<Engine::DungeonArchetype>(json, "_baseArchetype", find, "archetype");
    read._startTile = FindField<Engine::TileSet>(json, "_startTile", find, "tile set");
    read._endTile = FindField<Engine::TileSet>(json, "_endTile", find, "tile set");
    if (read._baseArchetype.IsNull()) throw Engine::ArgumentException("_dungeonFlowCreator needs _baseArchetype.");
    if (read._startTile.IsNull()) throw Engine::ArgumentException("_dungeonFlowCreator needs _startTile.");
    if (read._endTile.IsNull()) throw Engine::ArgumentException("_dungeonFlowCreator needs _endTile.");
    // The parameter named json hides the alias of the same name, so the type has to be written in
    // full here.
    for (const nlohmann::json& entry : Array(json, "_injectedArchetype")) {
        Verrin::Common::WeightedItem<Engine::Handle<DungeonFlowArchetypeSettings>> item;
        item._weight = entry.value("_weight", 0.0f);
        item._name = entry.value("_name", std::string());
        // An entry with no _item, or a null one, is kept with an empty handle and its weight,
        // unlike tile set lists, which refuse such entries.
        if (auto it = entry.find("_item"); it != entry.end())
            item._item = Find<DungeonFlowArchetypeSettings>(*it, find, "_injectedArchetype", "dungeon flow archetype settings");
        read._injectedArchetype.push_back(std::move(item));
    }
    creator = std::move(read);
}

// The flow creator is mandatory, and at() throws without it. Both lists are rebuilt from the JSON,
// so a missing list empties the old one, while the global configuration is merged over the current
// values. List entries keep their order in the file.
void ReadDungeonLevelsConfiguration(const json& json, DungeonLevelsConfiguration& configuration, const Engine::DungeonAssetFinder& find) {
    DungeonFlowCreator creator;
    ReadDungeonFlowCreator(json.at("_dungeonFlowCreator"), creator, find);

    std::vector<DungeonLevelConfigurationKeyValue> overrides;
    for (const nlohmann::json& entry : Array(json, "_levelConfigurationOverrides")) {
        DungeonLevelConfigurationKeyValue value;
        value.Level = entry.value("Level", 0);
        if (auto it = entry.find("Configuration"); it != entry.end()) value.Configuration = ReadLevel(*it, find);
        value._levelName = entry.value("_levelName", std::string());
        overrides.push_back(std::move(value));
    }

    std::vector<DungeonAdditiveTile> additive;
    // Two field names are accepted. If both are present, _additiveTiles is ignored, even when
    // _additiveTileSettings is an empty list.
    const char* additiveField = json.contains("_additiveTileSettings") ? "_additiveTileSettings" : "_additiveTiles";
    for (const nlohmann::json& entry : Array(json, additiveField)) {
        DungeonAdditiveTile tile;
        tile.Level = entry.value("Level", 0);
        ReadOverride(entry, "LightingSetting", tile.LightingSetting, [&](const nlohmann::json& v) { return ReadLighting(v, find); });
        ReadOverride(entry, "FogSetting", tile.FogSetting, ReadFog);
        tile.TileSets = ReadTileSets(entry, "TileSets", find);
        tile.BranchCapTileSets = ReadTileSets(entry, "BranchCapTileSets", find);
        tile.EntityOverrideChances = ReadChances(entry, find);
        tile._levelName = entry.value("_levelName", std::string());
        additive.push_back(std::move(tile));
    }

    DungeonGlobalConfiguration global = configuration._globalConfiguration;
    if (auto it = json.find("_globalConfiguration"); it != json.end()) {
        global.Length = ReadMinMax(*it, "Length", global.Length);
        global.BranchingDepth = ReadMinMax(*it, "BranchingDepth", global.BranchingDepth);
        global.BranchCount = ReadMinMax(*it, "BranchCount", global.BranchCount);
        // This setting has a single Range in place of a start and an end range, so ReadMinMax
        // doesn't fit and its two parts are merged by hand.
        if (auto f = it->find("EnemyDensityMultiplier"); f != it->end()) {
            if (auto r = f->find("Range"); r != f->end()) global.EnemyDensityMultiplier.Range = ReadRange(*r);
            if (auto c = f->find("Curve"); c != f->end()) global.EnemyDensityMultiplier.Curve = ReadCurve(*c);
        }
    }

    // Everything that can fail on bad input is done by now; the new parts are moved in together.
    configuration._dungeonFlowCreator = std::move(creator);
    configuration._levelConfigurationOverrides = std::move(overrides);
    configuration._additiveTileSettings = std::move(additive);
    configuration._globalConfiguration = std::move(global);
}

// Registers, for each type, a factory that makes an empty named asset and a reader that fills it.
// The readers hold their own copy of the finder, so whatever it refers to must stay alive as long
// as the loader may call them. A referenced asset must be findable when the reader runs, since
// Find throws otherwise.
void AddDungeonConfigurationAssetTypes(Verrin::Common::DataAssetLoader& loader, const Engine::DungeonAssetFinder& find) {
    loader.AddType(
        DungeonFlowArchetypeSettings::AssetTypeName,
        [](const std::string& name) -> Engine::Object* { return new DungeonFlowArchetypeSettings(name); },
        [find](const nlohmann::json& json, Engine::Object& asset) {
            // The unchecked cast relies on the loader pairing this reader with an asset made by
            // the factory registered beside it.
            ReadDungeonFlowArchetypeSettings(json, static_cast<DungeonFlowArchetypeSettings&>(asset), find);
        });
    loader.AddType(
        DungeonLevelsConfiguration::AssetTypeName,
        [](const std::string& name) -> Engine::Object* { return new DungeonLevelsConfiguration(name); },
        [find](const nlohmann::json& json, Engine::Object& asset) {
            ReadDungeonLevelsConfiguration(json, static_cast<DungeonLevelsConfiguration&>(asset), find);
        });
}

} // namespace WildWeave
