/*
 * Turns JSON text into registered engine objects in two passes. LoadFiles and LoadText only gather
 * text; Load then creates and registers an object for each valid entry, using the factories given
 * to AddType, and afterwards runs the matching readers. Types must therefore be added before
 * loading. The DataAssetJson functions turn single fields into engine values and report a bad
 * field by throwing, which Load turns into a dropped asset when a reader lets it through.
 */
#include "packages/common/assets/DataAssetLoader.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "packages/common/assets/AssetRegistry.h"

namespace Verrin::Common {

using nlohmann::json;

void DataAssetLoader::AddType(std::string typeName, Factory factory, Reader reader) {
    WW_ASSERT_MAIN_THREAD("DataAssetLoader::AddType");
    // Adding a name again replaces its factory and reader.
    _types[std::move(typeName)] = Type{std::move(factory), std::move(reader)};
}

std::vector<Engine::Object*> DataAssetLoader::LoadFiles(const std::vector<std::filesystem::path>& files) const {
    WW_ASSERT_MAIN_THREAD("DataAssetLoader::LoadFiles");
    std::vector<Source> sources;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            Engine::Log::Error("Data asset file '" + file.string() + "' could not be read.");
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        sources.push_back({file.string(), text.str()});
    }
    return Load(sources);
}

std::vector<Engine::Object*> DataAssetLoader::LoadText(std::string_view text, std::string_view origin) const {
    WW_ASSERT_MAIN_THREAD("DataAssetLoader::LoadText");
    return Load({Source{std::string(origin), std::string(text)}});
}

std::vector<Engine::Object*> DataAssetLoader::Load(const std::vector<Source>& sources) const {
    // Carries an entry from the first pass to the second. The pointers lead into `_types`,
    // `documents` and `sources`, which must stay unchanged until the second pass ends.
    struct Pending {
        const Type* type;
        const json* fields;
        Engine::Object* asset;
        std::string key;
        const std::string* origin;
    };
    std::vector<json> documents;
    // Each source adds at most one document, so this capacity is never exceeded and the vector
    // never reallocates.
    documents.reserve(sources.size());
    std::vector<Pending> pending;
    auto fail = [](const std::string& origin, const std::string& what) {
        Engine::Log::Error("Data asset file '" + origin + "': " + what);
    };

    // First every asset is made and registered...
    for (const Source& source : sources) {
        // With exceptions switched off, bad text comes back as a discarded value, so one broken
        // file does not end the loop.
        json parsed = json::parse(source.text, nullptr, false);
        if (parsed.is_discarded()) {
            fail(source.origin, "not valid JSON.");
            continue;
        }
        documents.push_back(std::move(parsed)); // reserved: entries keep pointing into it
        const json& document = documents.back();
        std::vector<const json*> entries;
        // A lone asset becomes a list of one, so both file shapes share the loop below; its
        // messages count from "asset 0". An empty array loads nothing and logs nothing.
        if (document.is_array()) {
            for (const json& entry : document) entries.push_back(&entry);
        } else {
            entries.push_back(&document);
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const json& entry = *entries[i];
            const std::string where = "asset " + std::to_string(i);
            if (!entry.is_object()) {
                fail(source.origin, where + " is not an object.");
                continue;
            }
            const auto type = entry.find("type");
            const auto name = entry.find("name");
            if (type == entry.end() || !type->is_string()) {
                fail(source.origin, where + " has no \"type\" text.");
                continue;
            }
            if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
                fail(source.origin, where + " has no \"name\" text.");
                continue;
            }
            const std::string& typeName = type->get_ref<const std::string&>();
            const std::string& key = name->get_ref<const std::string&>();
            const auto known = _types.find(typeName);
            if (known == _types.end()) {
                fail(source.origin, "asset '" + key + "' has the unknown type '" + typeName + "'.");
                continue;
            }
            // Earlier entries are already registered, so this also catches a name used twice
            // within one load: the first keeps it. Testing before the factory runs means there is
            // no object to clean up, and Register, which throws for a live duplicate, is not
            // reached.
            if (AssetRegistry::Find(key) != nullptr) {
                fail(source.origin, "asset '" + key + "': the name is already taken by another asset.");
                continue;
            }
            Engine::Object* asset = known->second.factory(key);
            AssetRegistry::Register(key, *asset);
            pending.push_back({&known->second, &entry, asset, key, &source.origin});
        }
    }

    // ...then their fields are read, references to other assets included.
    std::vector<Engine::Object*> loaded;
    for (const Pending& p : pending) {
        // The try sits inside the loop so that a failing reader costs only its own asset.
        try {
            p.type->reader(*p.fields, *p.asset);
            loaded.push_back(p.asset);
        } catch (const std::exception& e) {
            fail(*p.origin, "asset '" + p.key + "' was dropped: " + e.what());
            // Assets read earlier may already refer to this one; their handles read null once it
            // is destroyed. Assets read later no longer find the key.
            AssetRegistry::Unregister(p.key);
            Engine::Object::DestroyImmediate(p.asset);
        }
    }
    return loaded;
}

namespace DataAssetJson {

namespace {
// at() throws when the field is missing, so whatever is read through here is required.
float F(const json& j, const char* name) { return j.at(name).get<float>(); }

Engine::WrapMode ReadWrapMode(const json& j) {
    const int value = j.get<int>();
    switch (value) {
        // Only these values are cast; any other, such as 3, throws instead of becoming an enum
        // value the curve does not know.
        case 0: case 1: case 2: case 4: case 8: return static_cast<Engine::WrapMode>(value);
        default: throw Engine::ArgumentOutOfRangeException("wrapMode", "Unknown curve wrap mode " + std::to_string(value) + ".");
    }
}
} // namespace

Engine::Vector3 ReadVector3(const json& j) { return {F(j, "x"), F(j, "y"), F(j, "z")}; }

Engine::Quaternion ReadQuaternion(const json& j) { return {F(j, "x"), F(j, "y"), F(j, "z"), F(j, "w")}; }

Range ReadRange(const json& j) { return {F(j, "min"), F(j, "max")}; }

Engine::AnimationCurve ReadCurve(const json& j) {
    std::vector<Engine::Keyframe> keys;
    // get_ref insists on an array. Iterating the JSON value directly would also accept an object
    // and walk its members.
    for (const json& k : j.at("keys").get_ref<const json::array_t&>()) {
        // A missing tangent is 0, so a key with only time and value is flat on both sides.
        const float in = k.contains("inTangent") ? F(k, "inTangent") : 0.0f;
        const float out = k.contains("outTangent") ? F(k, "outTangent") : 0.0f;
        keys.emplace_back(F(k, "time"), F(k, "value"), in, out);
    }
    Engine::AnimationCurve curve(std::move(keys));
    // Without the field, the curve keeps the mode its constructor gave it.
    if (auto it = j.find("preWrapMode"); it != j.end()) curve.SetPreWrapMode(ReadWrapMode(*it));
    if (auto it = j.find("postWrapMode"); it != j.end()) curve.SetPostWrapMode(ReadWrapMode(*it));
    return curve;
}

} // namespace DataAssetJson

} // namespace Verrin::Common
