#pragma once
// Binds each value of the interaction package's InputActions as an alias of a string id, resolved at
// each resolution from whatever the platform installer bound under that id:
//   Grab "default/Grab", Pose "default/RawPose", GrabInteract "default/GrabInteract",
//   GrabOffsetPosition "grabOffset/GrabPosition", GrabOffsetRotation "grabOffset/GrabRotation",
//   Throw "desktop/Throw", GrabDistance "desktop/GrabDistance" (one-axis),
//   GrabDistanceActive "desktop/GrabDistanceActive", GrabRotationVector "desktop/GrabRotationVector"
//   and GrabRotationVectorStick "desktop/GrabRotationVectorStick" (two-axis),
//   GrabRotationActive "desktop/GrabRotationActive"; the others are buttons, Pose a pose.
// Listed after the root installer in the same container, so the platform's bindings are there.
#include "engine/di/Installer.h"

namespace Verrin::WildWeave {

class InteractionInputInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override;
};

} // namespace Verrin::WildWeave
