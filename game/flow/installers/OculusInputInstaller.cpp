/*
 * Binds the headset's input services, building the poses and the tracked hands as shared instances
 * up front so that several services read the same object. The raw pose feeds the teleport pose and
 * the gaze ray, and the tracked hands feed the finger curls and the grab-offset handler. Real
 * bindings come first, then the fillers for missing actions, then the interaction aliases. The
 * editor data must be set before the install, which copies it.
 */
#include "game/flow/installers/OculusInputInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "game/hands/OculusGrabOffsetTypeHandler.h"
#include "packages/input-headset/OVREyeTrackingInput.h"
#include "packages/input-headset/OVRFingerCurlsInput.h"
#include "packages/input-headset/OVRHandTrackingInput.h"
#include "packages/input-headset/OVR_HapticsExecutor.h"
#include "packages/input-headset/OVR_InputAction_Pose.h"
#include "packages/input-headset/OVR_InputAction_TeleportPose.h"
#include "packages/input/EmptyInputInstaller.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/eye-tracking/IEyeTrackingInput.h"
#include "packages/input/gaze/BaseGazeRayInput.h"
#include "packages/input/hand-tracking/IFingerCurlsInput.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/input/screen/IOnScreenKeyboard.h"
#include "packages/input/screen/VanticTouchScreenKeyboard.h"
#include "packages/interaction/InteractionInputActions.h"
#include "packages/interaction/contracts/IGrabOffsetGrabHandler.h"

namespace Verrin::WildWeave {

void OculusInputInstaller::InstallBindings() {
    using namespace Input;
    using Engine::DI::DiContainer;
    using Engine::DI::IDisposable;
    using Engine::DI::IInitializable;
    using Engine::DI::ITickable;
    DiContainer& container = Container();

    container.Bind<IHapticsExecutor, IInitializable, IDisposable>().To<OVR_HapticsExecutor>().AsSingle();

    const auto rawPose = std::make_shared<OVR_InputAction_Pose>();
    // Both offsets are copied into new objects here, so calling SetTeleportOffsets after the
    // install does not move the teleport aim.
    const auto teleportPose = std::make_shared<OVR_InputAction_TeleportPose>(
        rawPose, std::make_shared<Common::TransformClass>(_controllerTeleportOffset),
        std::make_shared<Common::TransformClass>(_handTrackingTeleportOffset));
    // The same object is bound for ticking and as the raw pose, so the pose consumers read is the
    // one being updated. Two separate instances would leave the consumers' one unticked.
    container.Bind<ITickable>().FromInstance(rawPose);
    container.Bind<IInputAction_Pose>().WithId(InputActionIds::RawPose).FromInstance(rawPose);
    container.Bind<IInputAction_Pose>().WithId(InputActionIds::TeleportPose).FromInstance(teleportPose);

    // The lambda holds its own reference to the raw pose but resolves the eye tracking from the
    // container when it runs, because that binding is only added further down.
    container.Bind<IGazeRayInput>()
        .FromMethod([rawPose](DiContainer& c) {
            return std::make_shared<BaseGazeRayInput>(rawPose, c.Resolve<IEyeTrackingInput>());
        })
        .AsSingle();

    const auto handTracking = std::make_shared<OVRHandTrackingInput>();
    const auto fingerCurls = std::make_shared<OVRFingerCurlsInput>(handTracking);
    container.Bind<IHandTrackingInput, IModifiableHandTrackingInput, ITickable>().FromInstance(handTracking);
    container.Bind<IFingerCurlsInput>().FromInstance(fingerCurls);
    container.Bind<IEyeTrackingInput, ITickable>().To<OVREyeTrackingInput>().AsSingle();

    // Get() is called on the four handles now, so the handler receives the types as they stand at
    // install time.
    container.Bind<Interaction::GrabOffset::IGrabOffsetTypeHandler>().FromInstance(
        std::make_shared<::WildWeave::OculusGrabOffsetTypeHandler>(
            handTracking, _leftGrabOffsetHandTrackingType.Get(), _rightGrabOffsetHandTrackingType.Get(),
            _leftGrabOffsetTouchControllerType.Get(), _rightGrabOffsetTouchControllerType.Get()));

    container.Bind<IOnScreenKeyboard, ITickable>().To<VanticTouchScreenKeyboard>().AsSingle();

    // Has to follow the bindings above: it supplies an action only for ids that are still unbound,
    // so run earlier it would claim the two pose ids.
    EmptyInputInstaller::BindMissingActions(container);
    Interaction::BindInteractionInputActions(container);
}

} // namespace Verrin::WildWeave
