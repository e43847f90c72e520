/*
 * Overlays the parts present in a JSON object onto an existing container, resolving the clip
 * through the asset registry and checking each fade before it is stored.
 */
#include "game/agents/AnimationPlayContainer.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "packages/common/assets/AssetRegistry.h"

namespace Verrin::WildWeave {

namespace {
float ReadFade(const nlohmann::json& json, const char* key, float fallback) {
    const auto it = json.find(key);
    if (it == json.end()) return fallback;
    const float value = it->get<float>();
    // Written as a negated comparison so that NaN is refused too; a plain value < 0 test would let
    // it through.
    if (!(value >= 0.0f)) throw Engine::ArgumentException(std::string(key) + " is below 0");
    return value;
}
} // namespace

void ReadAnimationPlayContainer(const nlohmann::json& json, AnimationPlayContainer& into) {
    if (const auto it = json.find("AnimationClip"); it != json.end()) {
        // An explicit null clears the clip, while a missing key leaves the current one in place.
        if (it->is_null()) {
            into.AnimationClip = {};
        } else {
            // get_ref throws when the value is not a string, so a number here never reaches the
            // registry.
            const std::string& key = it->get_ref<const std::string&>();
            auto* clip = Common::AssetRegistry::Find<Engine::AnimationClip>(key);
            if (clip == nullptr) throw Engine::ArgumentException("AnimationClip names no loaded clip ('" + key + "')");
            into.AnimationClip = Engine::Handle<Engine::AnimationClip>(clip);
        }
    }
    into.FadeInDuration = ReadFade(json, "FadeInDuration", into.FadeInDuration);
    into.FadeOutDuration = ReadFade(json, "FadeOutDuration", into.FadeOutDuration);
}

} // namespace Verrin::WildWeave
