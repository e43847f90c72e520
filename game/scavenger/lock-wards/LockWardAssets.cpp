#include "game/scavenger/lock-wards/LockWardAssets.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "packages/unlockables/Unlockable.h"

namespace Scavenger_Update {

void AddLockWardAssetTypes(Verrin::Common::DataAssetLoader& loader) {
    loader.AddType(
        "Unlockable", [](const std::string& name) -> Engine::Object* { return new Verrin::Unlockables::Unlockable(name); },
        [](const nlohmann::json& json, Engine::Object& asset) {
            auto& unlockable = static_cast<Verrin::Unlockables::Unlockable&>(asset);
            unlockable._id = json.at("id").get<std::string>();
            // The record's key: an empty one would share its entry with every other unnamed record.
            if (unlockable._id.empty()) throw std::invalid_argument("'id' must not be empty");
            unlockable._name = json.value("displayName", std::string());
            unlockable._description = json.value("description", std::string());
        });
}

} // namespace Scavenger_Update
