#pragma once

namespace Verrin::Rendering {

// The stored fields of the capsule shadow casters and the scene's capsule shadow settings, under
// "Verrin.WildWeave.": CapsuleShapeShadowCaster, CollidersShadowCaster, DesktopGrabDropShadow,
// TriggerReceiveGrabDropShadow and CapsuleShadowSceneSettings.
void RegisterRealtimeLightsFieldTables();

} // namespace Verrin::Rendering
