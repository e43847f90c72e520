#pragma once
// A value given either directly or by a producing data asset, asked each time it is resolved.
//
// Stored as {"_directReference", "_directReferenceObject", "_reference"}, the last being the
// producing asset's key in the AssetRegistry (null when there is none).
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "packages/common/assets/AssetReferenceSO.h"
#include "packages/common/assets/AssetRegistry.h"

namespace Verrin::Common {

template <class T>
struct AssetReference {
    bool _directReference = false;
    T _directReferenceObject{};
    Engine::Handle<AssetReferenceSO<T>> _reference;

    AssetReference() = default;
    explicit AssetReference(T directReferenceObject)
        : _directReference(true), _directReferenceObject(std::move(directReferenceObject)) {}
    explicit AssetReference(AssetReferenceSO<T>* reference) : _directReference(false), _reference(reference) {}

    // The direct value; else the producing asset's value, or the empty value when the asset is
    // missing or destroyed.
    T Resolve() const {
        if (_directReference) return _directReferenceObject;
        const AssetReferenceSO<T>* reference = _reference.Get();
        if (reference == nullptr) return T{};
        return reference->Resolve();
    }
};

template <class T>
void to_json(nlohmann::json& json, const AssetReference<T>& reference) {
    json = nlohmann::json::object();
    json["_directReference"] = reference._directReference;
    json["_directReferenceObject"] = reference._directReferenceObject;
    const std::string key = AssetRegistry::KeyOf(reference._reference.Get());
    if (key.empty()) {
        if (reference._reference.Get() != nullptr) {
            Engine::Log::Warning("The asset '" + reference._reference->name() +
                                 "' is not a registered asset; the reference is stored as empty.");
        }
        json["_reference"] = nullptr;
    } else {
        json["_reference"] = key;
    }
}

// Missing fields keep their defaults. A key that names no producing asset of the right type is
// logged and read as empty.
template <class T>
void from_json(const nlohmann::json& json, AssetReference<T>& reference) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "an asset reference must be an object, not " + std::string(json.type_name()), &json);
    }
    AssetReference<T> read;
    if (auto it = json.find("_directReference"); it != json.end()) it->get_to(read._directReference);
    if (auto it = json.find("_directReferenceObject"); it != json.end() && !(it->is_null() && !read._directReference)) {
        it->get_to(read._directReferenceObject);
    }
    if (auto it = json.find("_reference"); it != json.end() && !it->is_null()) {
        const std::string& key = it->template get_ref<const std::string&>();
        if (!key.empty()) {
            read._reference = AssetRegistry::Find<AssetReferenceSO<T>>(key);
            if (read._reference.Get() == nullptr) {
                Engine::Log::Error("No producing asset of the right type is registered as '" + key +
                                   "'; the asset reference is empty.");
            }
        }
    }
    reference = std::move(read);
}

} // namespace Verrin::Common
