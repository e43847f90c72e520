#pragma once
// A named feature of an entity that scripts reserve (a data asset of the resource folder
// "FeatureTypes"); a feature is a sub-feature of each of its parent features.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace WildWeave {

class FeatureType : public Engine::Object {
public:
    FeatureType() = default;
    explicit FeatureType(std::string name) : Engine::Object(std::move(name)) {}

    // Empty when none were given.
    const std::vector<Engine::Handle<FeatureType>>& ParentFeatures() const noexcept { return _parentFeatures; }

    // Editor data.
    std::vector<Engine::Handle<FeatureType>> _parentFeatures;
};

} // namespace WildWeave
