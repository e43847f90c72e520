/*
 * Holds the tuning values in the component and copies them to the global render state in one go.
 * The setters declared here clamp and store; nothing reaches the shader globals or the lights
 * manager until SetSettings runs, which Awake does. A value changed after that needs another
 * SetSettings call to show.
 */
#include "game/realtime-lights/CapsuleShadowSceneSettings.h"

#include <algorithm>

#include "engine/render/Shader.h"
#include "packages/rendering/forward/RealtimeLightsManager.h"

namespace Verrin::Rendering {

namespace {

struct SettingIds {
    int minOcclusion = Engine::Shader::PropertyToID("_MinCapsuleShadowOcclusion");
    int contactDistance = Engine::Shader::PropertyToID("_CapsuleShadowContactDistance");
    int contactPower = Engine::Shader::PropertyToID("_CapsuleShadowContactPow");
    int contactBias = Engine::Shader::PropertyToID("_CapsuleShadowContactBias");
};
// The ids are looked up on the first call and kept, so no lookup runs during static initialisation
// or on later calls.
const SettingIds& Ids() {
    static const SettingIds ids;
    return ids;
}

} // namespace

void CapsuleShadowSceneSettings::SetMinOcclusion(float value) { _minOcclusion = std::clamp(value, 0.0f, 1.0f); }
void CapsuleShadowSceneSettings::SetContactShadowDistance(float value) { _contactShadowDistance = std::clamp(value, 0.0f, 1.0f); }
void CapsuleShadowSceneSettings::SetContactShadowPower(float value) { _contactShadowPower = std::clamp(value, 0.0f, 10.0f); }
void CapsuleShadowSceneSettings::SetContactShadowBias(float value) { _contactShadowBias = std::clamp(value, -0.5f, 0.5f); }

void CapsuleShadowSceneSettings::SetSettings() {
    RealtimeLightsManager::SetDefaultConeAngle(_coneAngleOverride);
    const SettingIds& ids = Ids();
    Engine::Shader::SetGlobalFloat(ids.minOcclusion, _minOcclusion);
    Engine::Shader::SetGlobalFloat(ids.contactDistance, _contactShadowDistance);
    Engine::Shader::SetGlobalFloat(ids.contactPower, _contactShadowPower);
    Engine::Shader::SetGlobalFloat(ids.contactBias, _contactShadowBias);
}

} // namespace Verrin::Rendering
