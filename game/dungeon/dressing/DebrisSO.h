#pragma once
// The debris a DebrisSpawner draws from: a data asset listing piece templates, each entry holding one.
// Tile templates are read before data assets, so entries name their templates by template id, which
// must be loaded; an id that names none refuses the asset (the loader logs it).
//
//   {"type": "DebrisSO", "name": "DebrisObject", "_DebrisObjects": [{"_DebrisPrefab": "<template id>"}, ...]}
//
// Made with new, owned by nobody: Object::Destroy ends it. Main thread only.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/ObjectTemplate.h"

namespace WildWeave::Code::Spawners {

struct DebrisObject {
    Engine::Handle<Engine::ObjectTemplate> _DebrisPrefab;
};

class DebrisSO final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "DebrisSO";
    // The name a new asset gets.
    static constexpr const char* DefaultName = "DebrisObject";

    explicit DebrisSO(std::string name = DefaultName) : Object(std::move(name)) {}

    std::vector<DebrisObject> _DebrisObjects;

    friend void from_json(const nlohmann::json& json, DebrisSO& debris);
};

} // namespace WildWeave::Code::Spawners
