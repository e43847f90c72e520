#pragma once
// The platform installer of the console headset. It binds nothing and only holds its settings, which
// no code reads yet: the root install never plays under its name.
#include "engine/core/Handle.h"
#include "engine/math/Pose.h"
#include "game/flow/installers/platform/VRSpecificInstaller.h"
#include "packages/input/actions/InputSource.h"
#include "packages/interaction/contracts/GrabOffsetType.h"

namespace Verrin::WildWeave {

class PSVRInputInstaller final : public VRSpecificInstaller {
public:
    static constexpr std::string_view PlatformName = "PSVR Loader";

    struct Settings {
        Input::InputSource SnapRotateHand = Input::InputSource::RightHand;
        Input::InputSource SmoothMovementHand = Input::InputSource::LeftHand;
        float TeleportMaxAngle = 40.0f;
        float SnapRotateMaxAngle = 40.0f;
        Engine::Pose ControllerTeleportOffset = Engine::Pose::identity();
        Engine::Pose HandTeleportOffset = Engine::Pose::identity();
        Engine::Handle<Interaction::GrabOffset::GrabOffsetType> LeftGrabOffsetHandTrackingType;
        Engine::Handle<Interaction::GrabOffset::GrabOffsetType> RightGrabOffsetHandTrackingType;
        Engine::Handle<Interaction::GrabOffset::GrabOffsetType> LeftControllerGrabOffsetType;
        Engine::Handle<Interaction::GrabOffset::GrabOffsetType> RightControllerGrabOffsetType;
    };

    std::string_view VRPlatformName() const override { return PlatformName; }
    void InstallBindings() override {}

    // Editor data.
    void SetSettings(const Settings& settings) { _settings = settings; }

private:
    Settings _settings;
};

} // namespace Verrin::WildWeave
