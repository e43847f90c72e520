/*
 * Teaches a data asset loader to build Unlockable assets from JSON. One callback creates the
 * object by name, the other fills it in, checks it and lists it under its folder in Resources. Bad
 * input is refused by throwing, and listing comes after every check, so a half-read asset is not
 * found there.
 */
#include "game/scavenger/lock-wards/LockWardAssets.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"
#include "packages/unlockables/Unlockable.h"
#include "packages/unlockables/UnlockablesManager.h"

namespace Scavenger_Update {

namespace {

using Verrin::WildWeave::Platform;
using Verrin::WildWeave::PlatformMask;

Platform ReadPlatforms(const nlohmann::json& json) {
    // Sets every bit, including those that no platform name stands for.
    if (json.is_string() && json.get_ref<const std::string&>() == "Everything") return ~static_cast<Platform>(0);
    if (!json.is_array()) throw std::invalid_argument("'Platforms' must be a list of platform names or \"Everything\"");
    // An empty list stays 0; each name in a longer list adds its bits.
    Platform joined = static_cast<Platform>(0);
    for (const nlohmann::json& item : json) {
        const std::string name = item.get<std::string>();
        bool found = false;
        for (const auto& [known, platform] : Verrin::WildWeave::Detail::PlatformNames())
            if (known == name) {
                joined = joined | platform;
                found = true;
            }
        // A misspelt name stops the load instead of silently narrowing the mask.
        if (!found) throw std::invalid_argument("'" + name + "' is not a platform");
    }
    return joined;
}

PlatformMask ReadMask(const nlohmann::json& json) {
    PlatformMask mask;
    // A missing type reads as Exclude, while any other spelling, such as "include", throws.
    const std::string type = json.value("Type", std::string("Exclude"));
    if (type != "Include" && type != "Exclude") throw std::invalid_argument("'Type' must be \"Include\" or \"Exclude\"");
    mask.Type = type == "Include" ? PlatformMask::IncludeExclude::Include : PlatformMask::IncludeExclude::Exclude;
    if (auto it = json.find("Platforms"); it != json.end()) mask.Platforms = ReadPlatforms(*it);
    return mask;
}

// The manager lists "Unlockables" and the folders below it; an asset anywhere else would never count.
bool UnderUnlockables(const std::string& folder) {
    const std::string root = Verrin::Unlockables::UnlockablesManager::UnlockablesAssetPath;
    if (folder == root) return true;
    // The slash is part of the comparison: "Unlockables/Wards" passes, while "UnlockablesOld" and
    // "Unlockables/" are refused.
    return folder.size() > root.size() + 1 && folder.compare(0, root.size() + 1, root + "/") == 0 && folder.back() != '/';
}

} // namespace

void AddLockWardAssetTypes(Verrin::Common::DataAssetLoader& loader) {
    loader.AddType(
        "Unlockable", [](const std::string& name) -> Engine::Object* { return new Verrin::Unlockables::Unlockable(name); },
        [](const nlohmann::json& json, Engine::Object& asset) {
            // The cast relies on the creator above, which makes an Unlockable for this type name.
            auto& unlockable = static_cast<Verrin::Unlockables::Unlockable&>(asset);
            // The one required key: at() throws when it is missing, whereas the fields below fall
            // back to defaults.
            unlockable._id = json.at("id").get<std::string>();
            // The record's key: an empty one would share its entry with every other unnamed record.
            if (unlockable._id.empty()) throw std::invalid_argument("'id' must not be empty");
            unlockable._name = json.value("displayName", std::string());
            unlockable._description = json.value("description", std::string());
            unlockable._isActive = json.value("isActive", true);
            if (auto it = json.find("platform"); it != json.end()) {
                unlockable._platform = ReadMask(*it);
            } else {
                // Every platform, the unknown one (0) included, which an empty exclude mask leaves out.
                unlockable._platform = {PlatformMask::IncludeExclude::Include, ~static_cast<Platform>(0)};
            }
            // Without a folder the asset goes in the root, which passes the check below.
            const std::string folder = json.value("folder", std::string(Verrin::Unlockables::UnlockablesManager::UnlockablesAssetPath));
            if (!UnderUnlockables(folder)) throw std::invalid_argument("'folder' must be \"Unlockables\" or a folder below it");
            // Last, so that an asset refused above is never listed.
            Engine::Resources::Add(folder, &unlockable);
        });
}

} // namespace Scavenger_Update
