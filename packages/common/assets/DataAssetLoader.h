#pragma once
// Loads data assets from JSON files. A file holds one asset or an array of them; an asset is an object
// {"type": <registered type name>, "name": <key>, ...its fields}. Loading makes and registers every
// asset of every file first (AssetRegistry, under its name) and reads the fields afterwards, so that
// references between assets resolve whatever order the files come in.
//
// Bad input never stops the rest: a missing or malformed file, an asset without a type or name, an
// unknown type, a name already taken, or fields that do not fit (a reader throws) are logged as errors
// naming the file and the asset, and that asset is dropped (unregistered and destroyed). Loaded assets
// are owned by nobody: release them with Object::Destroy. Main thread only.
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/math/Range.h"

namespace Verrin::Common {

class DataAssetLoader {
public:
    using Factory = std::function<Engine::Object*(const std::string& name)>;
    // Reads the asset's fields; throws (a JSON or argument error) when they do not fit.
    using Reader = std::function<void(const nlohmann::json& json, Engine::Object& asset)>;

    void AddType(std::string typeName, Factory factory, Reader reader);
    // T is made with `new T(name)` and read with from_json(json, T&).
    template <class T>
    void AddType(std::string typeName);

    std::vector<Engine::Object*> LoadFiles(const std::vector<std::filesystem::path>& files) const;
    // `origin` names the text in the log.
    std::vector<Engine::Object*> LoadText(std::string_view text, std::string_view origin) const;

private:
    struct Source {
        std::string origin;
        std::string text;
    };
    std::vector<Engine::Object*> Load(const std::vector<Source>& sources) const;

    struct Type {
        Factory factory;
        Reader reader;
    };
    std::map<std::string, Type, std::less<>> _types;
};

// Field readers for data-asset JSON (nlohmann::json::exception on a field of the wrong kind).
namespace DataAssetJson {
// {"x", "y", "z"}
Engine::Vector3 ReadVector3(const nlohmann::json& json);
// {"x", "y", "z", "w"}
Engine::Quaternion ReadQuaternion(const nlohmann::json& json);
// {"min", "max"}
Range ReadRange(const nlohmann::json& json);
// {"keys": [{"time", "value", "inTangent", "outTangent"}...], "preWrapMode", "postWrapMode"} (tangents
// and wrap modes optional).
Engine::AnimationCurve ReadCurve(const nlohmann::json& json);
} // namespace DataAssetJson

} // namespace Verrin::Common

#include <nlohmann/json.hpp>

template <class T>
void Verrin::Common::DataAssetLoader::AddType(std::string typeName) {
    AddType(
        std::move(typeName), [](const std::string& name) -> Engine::Object* { return new T(name); },
        [](const nlohmann::json& json, Engine::Object& asset) { from_json(json, static_cast<T&>(asset)); });
}

namespace Verrin::Common::DataAssetJson {

// `key` of `json` into `into` when present; left as it is otherwise.
template <class V>
void ReadIfPresent(const nlohmann::json& json, const char* key, V& into) {
    if (auto it = json.find(key); it != json.end()) into = it->template get<V>();
}
inline void ReadRangeIfPresent(const nlohmann::json& json, const char* key, Range& into) {
    if (auto it = json.find(key); it != json.end()) into = ReadRange(*it);
}
// The loaded asset of type T that `key` names; none when absent, null or empty. A key that names no
// such asset throws std::invalid_argument: a misspelt one would silently leave the part out.
template <class T>
void ReadAssetIfPresent(const nlohmann::json& json, const char* key, Engine::Handle<T>& into, const char* what) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    const std::string name = it->template get<std::string>();
    if (name.empty()) return;
    T* asset = AssetRegistry::Find<T>(name);
    if (asset == nullptr)
        throw std::invalid_argument(std::string(key) + " names no loaded " + what + " ('" + name + "')");
    into = asset;
}

} // namespace Verrin::Common::DataAssetJson
