/*
 * Registers the package's data assets with the loader by pairing each type name with a function
 * that creates an empty asset and one that fills it from JSON. The readers change only the fields
 * present in the JSON and report bad values by throwing. Fallback types are looked up among assets
 * already loaded, so a type has to be loaded before another can name it.
 */
#include "packages/interaction/InteractionAssets.h"

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/interaction/contracts/GrabOffsetSO.h"
#include "packages/interaction/contracts/GrabOffsetType.h"
#include "packages/interaction/snapping/SnapLocationTypeSO.h"

namespace Verrin::Interaction {

using nlohmann::json;
namespace AssetJson = Common::DataAssetJson;

namespace {

void ReadGrabOffset(const json& j, Engine::Object& asset) {
    auto& offset = static_cast<GrabOffset::GrabOffsetSO&>(asset);
    // Fields are applied one by one, so an exception at the rotation leaves the new position
    // already set.
    if (auto it = j.find("_position"); it != j.end()) offset.SetPosition(AssetJson::ReadVector3(*it));
    if (auto it = j.find("_rotation"); it != j.end()) {
        const Engine::Quaternion q = AssetJson::ReadQuaternion(*it);
        // The dot product is the squared length, so this refuses lengths below about 1e-6, which
        // cannot be normalised reliably. {0, 0, 0, 2} gives 4, passes and is stored as {0, 0, 0,
        // 1}.
        if (Engine::Quaternion::Dot(q, q) < 1e-12f)
            throw Engine::ArgumentException("A grab offset's rotation must not be zero.", "_rotation");
        offset.SetRotation(Engine::Quaternion::Normalize(q));
    }
    if (auto it = j.find("_scale"); it != j.end()) offset.SetScale(it->get<float>());
}

void ReadGrabOffsetType(const json& j, Engine::Object& asset) {
    auto& type = static_cast<GrabOffset::GrabOffsetType&>(asset);
    auto it = j.find("_fallbackTypes");
    if (it == j.end()) return;
    std::vector<Engine::Handle<GrabOffset::GrabOffsetType>> fallbacks;
    // get_ref throws if the value is not an array, or below if a key is not a string. An empty
    // array passes and clears the list.
    for (const json& key : it->get_ref<const json::array_t&>()) {
        const std::string& name = key.get_ref<const std::string&>();
        auto* fallback = Common::AssetRegistry::Find<GrabOffset::GrabOffsetType>(name);
        if (fallback == nullptr)
            throw Engine::ArgumentException("No grab offset type is loaded as '" + name + "'.", "_fallbackTypes");
        fallbacks.emplace_back(fallback);
    }
    // Set only once every key has been found, so an unknown name leaves the asset's fallbacks as
    // they were.
    type.SetFallbackTypes(std::move(fallbacks));
}

void ReadNothing(const json&, Engine::Object&) {}

template <class T>
Engine::Object* Make(const std::string& name) {
    return new T(name);
}

} // namespace

// The readers cast without a check, so each must stay paired with the Make of the type it casts
// to.
void AddInteractionAssetTypes(Common::DataAssetLoader& loader) {
    loader.AddType("GrabOffsetSO", &Make<GrabOffset::GrabOffsetSO>, &ReadGrabOffset);
    loader.AddType("GrabOffsetType", &Make<GrabOffset::GrabOffsetType>, &ReadGrabOffsetType);
    loader.AddType("SnapLocationTypeSO", &Make<Snapping::SnapLocationTypeSO>, &ReadNothing);
}

} // namespace Verrin::Interaction
