#pragma once
// A kind of feature an entity can be reserved for (a data asset). A type is a sub-feature of the types
// it names as parents: reserving a parent reserves its direct sub-features too (FeatureReservations.h).
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace WildWeave {

class FeatureType : public Engine::Object {
public:
    FeatureType() = default;
    explicit FeatureType(std::string name) : Engine::Object(std::move(name)) {}

    const std::vector<Engine::Handle<FeatureType>>& ParentFeatures() const noexcept { return _parentFeatures; }

    // Editor data.
    std::vector<Engine::Handle<FeatureType>> _parentFeatures;
};

} // namespace WildWeave
