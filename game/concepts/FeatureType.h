#pragma once
// A kind of feature an entity can be reserved for (a data asset); a type belongs to its parent types
// as well.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace WildWeave {

class FeatureType : public Engine::Object {
public:
    FeatureType() = default;
    explicit FeatureType(std::string name) : Engine::Object(std::move(name)) {}

    std::vector<Engine::Handle<FeatureType>> _parentTypes;
};

} // namespace WildWeave
