/*
 * Fills a debris asset from its JSON by looking up each entry's template id in the asset registry,
 * and throws on a list of the wrong kind or an unknown id.
 */
#include "game/dungeon/dressing/DebrisSO.h"

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "packages/common/assets/AssetRegistry.h"

namespace WildWeave::Code::Spawners {

void from_json(const nlohmann::json& json, DebrisSO& debris) {
    std::vector<DebrisObject> entries;
    if (const auto it = json.find("_DebrisObjects"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) throw Engine::ArgumentException("The debris '" + debris.name() + "' gives _DebrisObjects as a list.");
        for (const nlohmann::json& entry : *it) {
            const std::string id = entry.at("_DebrisPrefab").get<std::string>();
            auto* found = Verrin::Common::AssetRegistry::Find<Engine::ObjectTemplate>(id);
            if (found == nullptr)
                throw Engine::ArgumentException("The debris '" + debris.name() + "' names no loaded template '" + id + "'.");
            entries.push_back({Engine::Handle<Engine::ObjectTemplate>(found)});
        }
    }
    // Assigned only after the whole list was read, so a throw leaves the earlier entries in place.
    // A missing or null list ends here too and empties the asset.
    debris._DebrisObjects = std::move(entries);
}

} // namespace WildWeave::Code::Spawners
