#pragma once
// The root of the game's composition, listed by the project-wide container.
//
// OnInit, the load-time hook at subsystem registration (before any scene and before the hooks that
// run before the first scene), reads the command line once:
//   "-monitormode" anywhere: flat-screen play. Every installed headset runtime whose name does not
//   contain "Monitor Mode" is removed, virtual-reality mode is off and the headset display is switched
//   off. It wins over "-vrmode" in either order.
//   Otherwise virtual-reality mode is on. The value right after the first "-vrmode" chooses the
//   runtimes that stay, compared exactly: "openvr" keeps those whose name contains "Open VR", "oculus"
//   "Oculus", "psvr" "PSVR". Any other value, or none ("-vrmode" last), removes nothing.
// Runtimes are removed walking the list from its last entry to its first.
//
// The install, in order: the main-thread dispatcher (single); every listed platform installer whose
// VRPlatformName equals the platform played, "Oculus Loader" in virtual-reality mode and "None"
// otherwise, whichever runtime "-vrmode" kept, each run in this container in list order (empty entries
// skipped); then the defaults for what no platform installer bound: the null indirect-interaction
// handler and the DefaultCursor (both single).
//
// The mode is process-wide (engine state): written only by OnInit, read by every root install.
// Main thread only.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/di/Installer.h"
#include "game/flow/installers/platform/VRSpecificInstaller.h"

namespace Verrin::WildWeave {

class MainInstaller final : public Engine::DI::Installer {
public:
    static constexpr std::string_view HeadsetPlatformName = "Oculus Loader";
    static constexpr std::string_view FlatScreenPlatformName = "None";

    static void OnInit();
    // False until OnInit has run.
    static bool VRModeActive();
    // The platform name the root install runs installers for.
    static std::string_view PlatformName() {
        return VRModeActive() ? HeadsetPlatformName : FlatScreenPlatformName;
    }
    // Virtual-reality mode off again, as before OnInit. For tests, which stand for a restart with it.
    static void ResetState();

    // Editor data: the platform installers in run order; entries may be null.
    void SetVRSpecificInstallers(std::vector<std::shared_ptr<VRSpecificInstaller>> installers) {
        _vrSpecificInstallers = std::move(installers);
    }

    void InstallBindings() override;

private:
    std::vector<std::shared_ptr<VRSpecificInstaller>> _vrSpecificInstallers;
};

} // namespace Verrin::WildWeave
