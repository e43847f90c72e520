/*
 * Binds headset input into a container: haptics, poses, gaze, hand and eye tracking, the on-screen
 * keyboard and the table of actions. The setters store hands and angles beforehand, and
 * InstallBindings copies them into the handlers. One hand-tracking object and one raw pose are
 * shared by the parts built on them, so these read the same state. Handlers that need the
 * locomotion manager or the user rig look it up when they run, through deferred services, as it
 * may not exist at install.
 */
#include "game/flow/installers/platform/OculusInputInstaller.h"

#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/input/HeadsetRuntime.h"
#include "game/flow/installers/services/DeferredService.h"
#include "game/hands/OculusGrabOffsetTypeHandler.h"
#include "packages/common/types/Finger.h"
#include "packages/input-headset/OVREyeTrackingInput.h"
#include "packages/input-headset/OVRFingerCurlsInput.h"
#include "packages/input-headset/OVRHandTrackingInput.h"
#include "packages/input-headset/OVRInputBindings.h"
#include "packages/input-headset/OVR_HapticsExecutor.h"
#include "packages/input-headset/OVR_InputAction_Boolean.h"
#include "packages/input-headset/OVR_InputAction_Pose.h"
#include "packages/input-headset/OVR_InputAction_TeleportPose.h"
#include "packages/input-headset/OVR_InputAction_Vector1.h"
#include "packages/input-headset/OVR_InputAction_Vector2.h"
#include "packages/input/EmptyInputInstaller.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/IInputAction_Vector1.h"
#include "packages/input/actions/IInputAction_Vector2.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/eye-tracking/IEyeTrackingInput.h"
#include "packages/input/gaze/BaseGazeRayInput.h"
#include "packages/input/hand-tracking/IFingerCurlsInput.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/input/screen/IOnScreenKeyboard.h"
#include "packages/input/screen/VanticTouchScreenKeyboard.h"
#include "packages/interaction/contracts/IGrabOffsetGrabHandler.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/locomotion/LocomotionName.h"
#include "packages/scene/user/IUserHand.h"
#include "packages/scene/user/IUserHead.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave {

namespace {

using Engine::Vector2;
using Engine::DI::DiContainer;
using Engine::DI::ITickable;
using Input::InputSource;
using Input::OVRInputBindings;

// The same instance is bound under both contracts, so the object that is ticked is the one readers
// get by id. The order of calls is also the order in which the actions are bound as tickables.
template <class TContract, class TAction, class THandler>
void BindAction(DiContainer& container, const char* id, THandler handler) {
    const auto action = std::make_shared<TAction>(std::move(handler));
    container.Bind<ITickable>().FromInstance(action);
    container.Bind<TContract>().WithId(std::string(id)).FromInstance(action);
}

void BindBoolean(DiContainer& container, const char* id, OVRInputBindings::BooleanBinding handler) {
    BindAction<Input::IInputAction_Boolean, Input::OVR_InputAction_Boolean>(container, id, std::move(handler));
}
void BindVector1(DiContainer& container, const char* id, OVRInputBindings::Vector1Binding handler) {
    BindAction<Input::IInputAction_Vector1, Input::OVR_InputAction_Vector1>(container, id, std::move(handler));
}
void BindVector2(DiContainer& container, const char* id, OVRInputBindings::Vector2Binding handler) {
    BindAction<Input::IInputAction_Vector2, Input::OVR_InputAction_Vector2>(container, id, std::move(handler));
}

// Whether the scene in play moves the user by the stick; false while it has no locomotion manager.
struct SmoothMovementGate {
    std::shared_ptr<DeferredService<Locomotion::ILocomotionManager>> locomotion;

    // The manager is asked at each call, so a change of locomotion takes effect without new
    // bindings. An undefined name counts as not smooth, and is tested first so that the extension
    // never receives it.
    bool IsSmoothMovement() const {
        Locomotion::ILocomotionManager* manager = locomotion->Get();
        if (manager == nullptr) return false;
        const Locomotion::LocomotionName name = manager->CurrentLocomotionName();
        return Locomotion::IsDefined(name) && Locomotion::LocomotionNameExtensions::IsSmoothMovement(name);
    }
};

// The user rig's head and hand, where the rig has loaded; zero vectors otherwise.
OVRInputBindings::HandPlacementProvider RigPlacement(std::shared_ptr<DeferredService<Scene::User::IUserInfo>> user) {
    // Looks the rig up again at each call. An unloaded rig or a missing head or hand gives the
    // default placement as a whole, never one half filled in. Any source other than the left hand
    // reads the right hand.
    return [user = std::move(user)](InputSource hand) {
        OVRInputBindings::HandPlacement placement;
        Scene::User::IUserInfo* info = user->Get();
        if (info == nullptr || !info->IsLoaded()) return placement;
        Scene::User::IUserHead* head = info->Head();
        Scene::User::IUserHand* userHand = hand == InputSource::LeftHand ? info->LeftHand() : info->RightHand();
        if (head == nullptr || userHand == nullptr) return placement;
        placement.HeadPosition = head->Transform().position();
        placement.HandPosition = userHand->Transform().position();
        placement.PalmDown = userHand->Palm().down();
        return placement;
    };
}

} // namespace

// Both arguments are checked before either is stored, so a throw leaves the earlier pair in place.
void OculusInputInstaller::SetHands(InputSource snapRotateHand, InputSource smoothMovementHand) {
    if (!Input::IsHand(snapRotateHand)) throw Engine::ArgumentOutOfRangeException("snapRotateHand", "A hand is needed.");
    if (!Input::IsHand(smoothMovementHand))
        throw Engine::ArgumentOutOfRangeException("smoothMovementHand", "A hand is needed.");
    _snapRotateHand = snapRotateHand;
    _smoothMovementHand = smoothMovementHand;
}

// Both ends of the range are allowed, while NaN fails the comparisons and is refused. As with the
// hands, nothing is stored until both pass: 45 and 200 throw for the second and keep both old
// angles.
void OculusInputInstaller::SetMaxAngles(float snapRotateMaxAngle, float teleportMaxAngle) {
    const auto inRange = [](float angle) { return angle >= 0.0f && angle <= 180.0f; };
    if (!inRange(snapRotateMaxAngle))
        throw Engine::ArgumentOutOfRangeException("snapRotateMaxAngle", "The cone is 0 to 180 degrees.");
    if (!inRange(teleportMaxAngle))
        throw Engine::ArgumentOutOfRangeException("teleportMaxAngle", "The cone is 0 to 180 degrees.");
    _snapRotateMaxAngle = snapRotateMaxAngle;
    _teleportMaxAngle = teleportMaxAngle;
}

void OculusInputInstaller::InstallBindings() {
    using namespace Input;
    using Engine::DI::IDisposable;
    using Engine::DI::IInitializable;
    DiContainer& container = Container();

    container.Bind<IHapticsExecutor, IInitializable, IDisposable>().To<OVR_HapticsExecutor>().AsSingle();

    // The raw pose object serves three readers: its own id, the teleport pose built on it and the
    // gaze ray. Of the two poses only this one is bound as a tickable here.
    const auto rawPose = std::make_shared<OVR_InputAction_Pose>();
    const auto teleportPose = std::make_shared<OVR_InputAction_TeleportPose>(
        rawPose, std::make_shared<Common::TransformClass>(_controllerTeleportOffset),
        std::make_shared<Common::TransformClass>(_handTrackingTeleportOffset));
    container.Bind<ITickable>().FromInstance(rawPose);
    container.Bind<IInputAction_Pose>().WithId(InputActionIds::RawPose).FromInstance(rawPose);
    container.Bind<IInputAction_Pose>().WithId(InputActionIds::TeleportPose).FromInstance(teleportPose);

    // Eye tracking is resolved when the gaze ray is made, not now, as its binding follows further
    // down. AsSingle keeps the one ray made.
    container.Bind<IGazeRayInput>()
        .FromMethod([rawPose](DiContainer& c) {
            return std::make_shared<BaseGazeRayInput>(rawPose, c.Resolve<IEyeTrackingInput>());
        })
        .AsSingle();

    // Made here rather than by the container, because the finger curls, the grab offset handler
    // and the button handlers below all need this very object during install.
    const auto handTracking = std::make_shared<OVRHandTrackingInput>();
    const auto fingerCurls = std::make_shared<OVRFingerCurlsInput>(handTracking);
    container.Bind<IHandTrackingInput, IModifiableHandTrackingInput, ITickable>().FromInstance(handTracking);
    container.Bind<IFingerCurlsInput>().FromInstance(fingerCurls);
    container.Bind<IEyeTrackingInput, ITickable>().To<OVREyeTrackingInput>().AsSingle();

    // The handles are read now, so the handler gets the types as they are set at install time.
    container.Bind<Interaction::GrabOffset::IGrabOffsetTypeHandler>().FromInstance(
        std::make_shared<::WildWeave::OculusGrabOffsetTypeHandler>(
            handTracking, _leftGrabOffsetHandTrackingType.Get(), _rightGrabOffsetHandTrackingType.Get(),
            _leftGrabOffsetTouchControllerType.Get(), _rightGrabOffsetTouchControllerType.Get()));

    container.Bind<IOnScreenKeyboard, ITickable>().To<VanticTouchScreenKeyboard>().AsSingle();

    // The actions, in table order; they tick after the hand tracking they read.
    using B = OVRInputBindings;
    using Engine::HeadsetButton;
    // Weak, because the container holds the actions and these hold the services: a strong pointer
    // would close a cycle and keep the container alive.
    const std::weak_ptr<DiContainer> self = container.weak_from_this();
    const SmoothMovementGate smooth{std::make_shared<DeferredService<Locomotion::ILocomotionManager>>(self)};
    const auto placement = RigPlacement(std::make_shared<DeferredService<Scene::User::IUserInfo>>(self));
    // Copied so that the handlers capture values, not the installer; a later SetHands does not
    // reach them.
    const InputSource snapRotateHand = _snapRotateHand;
    const InputSource smoothMovementHand = _smoothMovementHand;
    // The chosen hand snaps in either mode, the other only while movement is not smooth. With the
    // right hand chosen and smooth movement on, a left stick pushed sideways gives false without
    // the stick handler being run, and the right one still turns.
    const auto snapTurn = [smooth, snapRotateHand](Vector2 direction, float maxAngle) -> B::BooleanBinding {
        return [smooth, snapRotateHand, stick = B::StickDirection(direction, maxAngle)](InputSource source, bool prev) {
            const bool passes = source == snapRotateHand || !smooth.IsSmoothMovement();
            return passes && stick(source, prev);
        };
    };

    // Grab comes from the hand trigger or from a fist, which needs the finger curls and the rig's
    // placement as well.
    BindBoolean(container, InputActionIds::Grab,
                B::Either(B::Button(handTracking, HeadsetButton::PrimaryHandTrigger),
                          B::Fist(handTracking, fingerCurls, placement)));
    BindBoolean(container, InputActionIds::Teleport,
                B::Either(B::Button(handTracking, HeadsetButton::One), B::StickDirection(Vector2::up(), _teleportMaxAngle)));
    BindBoolean(container, InputActionIds::Menu,
                B::Either(B::Button(handTracking, HeadsetButton::Start), B::MenuGesture()));
    // GrabOffsetRotation below uses this trigger too, so one press can raise both actions.
    BindBoolean(container, InputActionIds::GrabInteract, B::Button(handTracking, HeadsetButton::PrimaryIndexTrigger));
    BindVector1(container, InputActionIds::HandClose, B::Axis(Engine::HeadsetAxis1D::PrimaryHandTrigger));
    BindBoolean(container, InputActionIds::SnapRotationLeft, snapTurn(Vector2::left(), _snapRotateMaxAngle));
    BindBoolean(container, InputActionIds::SnapRotationRight, snapTurn(Vector2::right(), _snapRotateMaxAngle));
    // Under smooth movement only the right stick rotates, whichever hands were set; otherwise each
    // source passes its own stick through.
    BindVector2(container, InputActionIds::SmoothRotation, [smooth, stick = B::Stick()](InputSource source, Vector2 prev) {
        if (source != InputSource::RightHand && smooth.IsSmoothMovement()) return Vector2();
        return stick(source, prev);
    });
    BindBoolean(container, InputActionIds::Recenter, B::Never());
    // Unlike the turns, this filter does not ask for the locomotion mode: any source but the
    // chosen hand reads zero in every mode.
    BindVector2(container, InputActionIds::SmoothPosition,
                [smoothMovementHand, stick = B::Stick()](InputSource source, Vector2 prev) {
                    return source == smoothMovementHand ? stick(source, prev) : Vector2();
                });
    BindBoolean(container, InputActionIds::GrabOffsetPosition,
                B::Either(B::Button(handTracking, HeadsetButton::Two), B::Pinch(handTracking, Common::Finger::Ring)));
    BindBoolean(container, InputActionIds::GrabOffsetRotation,
                B::Either(B::Button(handTracking, HeadsetButton::PrimaryIndexTrigger),
                          B::Pinch(handTracking, Common::Finger::Middle)));
    BindBoolean(container, InputActionIds::PushToTalk,
                B::RawButton(handTracking, Engine::HeadsetRawButton::B, InputSource::RightHand));
    BindBoolean(container, InputActionIds::TypeToTalk,
                B::RawButton(handTracking, Engine::HeadsetRawButton::Y, InputSource::LeftHand));

    // Comes last, since which actions are missing is known only once those above are bound.
    EmptyInputInstaller::BindMissingActions(container);
}

} // namespace Verrin::WildWeave
