#pragma once
// The standalone headset's platform installer ("Oculus Loader"). It binds, in order: the vibration
// executor (single); the raw pose action under "default/RawPose" (ticked) and the teleport aim over it
// with the two offsets under "default/TeleportPose"; the gaze ray over the raw pose and the eye
// tracking; the tracked hands and the finger curls over them (each from its one instance, ticked) and
// the eye tracking (single); the grab-offset type handler over the tracked hands and the four types;
// the on-screen keyboard (single). The buttons, axes and sticks of the controllers and hands are not
// built yet: every other input id gets a never-changing action, so that consumers resolve. Last, the
// interaction package's ids as aliases of the string ids.
#include <memory>

#include "engine/core/Handle.h"
#include "game/flow/installers/VRSpecificInstaller.h"
#include "packages/common/transforms/TransformClass.h"
#include "packages/interaction/contracts/GrabOffsetType.h"

namespace Verrin::WildWeave {

class OculusInputInstaller final : public VRSpecificInstaller {
public:
    static constexpr std::string_view PlatformName = "Oculus Loader";

    using GrabOffsetType = Interaction::GrabOffset::GrabOffsetType;

    std::string_view VRPlatformName() const override { return PlatformName; }
    void InstallBindings() override;

    // Editor data: the pointer offsets of the teleport aim (identity by default).
    void SetTeleportOffsets(const Common::TransformClass& controllerTeleportOffset,
                            const Common::TransformClass& handTrackingTeleportOffset) {
        _controllerTeleportOffset = controllerTeleportOffset;
        _handTrackingTeleportOffset = handTrackingTeleportOffset;
    }
    // Editor data: the grab-offset type of each tracked hand and each controller.
    void SetGrabOffsetTypes(GrabOffsetType* leftHandTracking, GrabOffsetType* rightHandTracking,
                            GrabOffsetType* leftTouchController, GrabOffsetType* rightTouchController) {
        _leftGrabOffsetHandTrackingType = leftHandTracking;
        _rightGrabOffsetHandTrackingType = rightHandTracking;
        _leftGrabOffsetTouchControllerType = leftTouchController;
        _rightGrabOffsetTouchControllerType = rightTouchController;
    }

private:
    Common::TransformClass _controllerTeleportOffset;
    Common::TransformClass _handTrackingTeleportOffset;
    Engine::Handle<GrabOffsetType> _leftGrabOffsetHandTrackingType;
    Engine::Handle<GrabOffsetType> _rightGrabOffsetHandTrackingType;
    Engine::Handle<GrabOffsetType> _leftGrabOffsetTouchControllerType;
    Engine::Handle<GrabOffsetType> _rightGrabOffsetTouchControllerType;
};

} // namespace Verrin::WildWeave
