/*
 * Binds the input contracts of the game to flat-screen implementations. InstallBindings first sets
 * which action maps are on, then walks the list of known input ids, turning each into an asset
 * path through ActionReference and binding an action object over it. Next come the services that
 * have no per-id form, and last the device tracker and the glyph lookup, which depends on that
 * tracker. Factories given to the container hold copies of what they need, since they may run
 * after the installer's locals are gone.
 */
#include "game/desktop/DesktopInputInstaller.h"

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ITickable.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "game/desktop/DesktopLastUsedInputDevice.h"
#include "game/desktop/types/IInputActionBindingInfo.h"
#include "game/desktop/types/LastUsedInputDevice.h"
#include "engine/scene/SceneManager.h"
#include "game/hands/MonitorModeGrabOffsetTypeHandler.h"
#include "packages/input-monitor/CameraRigReferences.h"
#include "packages/input-monitor/MonitorGazeRayInput.h"
#include "packages/input-monitor/Monitor_HapticsExecutor.h"
#include "packages/input-monitor/Monitor_InputAction_Boolean.h"
#include "packages/input-monitor/Monitor_InputAction_Pose.h"
#include "packages/input-monitor/Monitor_InputAction_Vector1.h"
#include "packages/input-monitor/Monitor_InputAction_Vector2.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/IInputAction_Vector1.h"
#include "packages/input/actions/IInputAction_Vector2.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/eye-tracking/EmptyEyeTrackingInput.h"
#include "packages/input/eye-tracking/IEyeTrackingInput.h"
#include "packages/input/gaze/IGazeRayInput.h"
#include "packages/input/hand-tracking/EmptyFingerCurlsInput.h"
#include "packages/input/hand-tracking/EmptyHandTrackingInput.h"
#include "packages/input/hand-tracking/IFingerCurlsInput.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/input/screen/EmptyOnScreenKeyboard.h"
#include "packages/input/screen/IOnScreenKeyboard.h"
#include "packages/interaction/contracts/IGrabOffsetGrabHandler.h"
#include "packages/scene/user/CameraRig.h"

namespace Verrin::WildWeave {

namespace {

// The first user rig with a camera in the loaded scenes; incomplete while there is none.
Input::CameraRigReferences FindCameraRig() {
    // Rigs without a camera are passed over, so one of them does not hide a usable rig later in
    // the list.
    for (Scene::User::CameraRig* rig : Engine::SceneManager::FindObjectsOfType<Scene::User::CameraRig>())
        if (const Engine::Camera* camera = rig->Camera())
            return Input::CameraRigReferences{Engine::Handle<Engine::Transform>(&rig->transform()),
                                              Engine::Handle<Engine::Transform>(&camera->transform())};
    return {};
}

// Null in three cases: no asset, an id without a reference, or a reference the asset cannot
// resolve. Callers pass the null on instead of failing.
Engine::InputAction* FindReferenced(const std::shared_ptr<Engine::InputActionAsset>& asset, std::string_view id) {
    const std::optional<std::string> reference = DesktopInputInstaller::ActionReference(id);
    return asset && reference ? asset->FindAction(*reference) : nullptr;
}

// An action over the asset's action its reference names; the action keeps the asset, whose actions it
// reads.
template <class TAction>
std::shared_ptr<TAction> MakeAction(const std::shared_ptr<Engine::InputActionAsset>& asset, const std::string& id) {
    Engine::InputAction* action = FindReferenced(asset, id);
    // The made object holds a bare pointer into the asset, so the deleter captures the asset to
    // keep it alive. The capture is released only after the object is deleted.
    return std::shared_ptr<TAction>(new TAction(action), [asset](TAction* made) { delete made; });
}

// One instance gets both bindings. With two separate ones, the object being ticked would not be
// the one that callers resolve under the id.
template <class TContract, class TAction>
void BindAction(Engine::DI::DiContainer& container, const std::shared_ptr<Engine::InputActionAsset>& asset,
                const std::string& id) {
    const std::shared_ptr<TAction> action = MakeAction<TAction>(asset, id);
    container.Bind<Engine::DI::ITickable>().FromInstance(action);
    container.Bind<TContract>().WithId(id).FromInstance(action);
}

bool HeadsetOnly(std::string_view id) {
    using namespace Input::InputActionIds;
    // The ids are plain character pointers, but comparing them with a string_view compares the
    // text, not the addresses.
    for (const char* only : {SnapRotationLeft, SnapRotationRight, SmoothRotation, HandClose, Recenter, Teleport,
                             GrabOffsetPosition, GrabOffsetRotation})
        if (id == only) return true;
    return false;
}

} // namespace

// The special ids must be tested before the general rule, which keeps what follows the first
// slash: "desktop/Jump" gives "DesktopUser/Jump", and an id without a slash is used whole. Without
// its own case, GrabDistanceActive would give "DesktopUser/GrabDistanceActive" instead of sharing
// the GrabDistance action.
std::optional<std::string> DesktopInputInstaller::ActionReference(std::string_view id) {
    using namespace Input::InputActionIds;
    // An empty answer is not an error: BindAction still binds an action for such an id, only with
    // no engine action behind it.
    if (id == TypeToTalk || id == RawPose || id == TeleportPose || HeadsetOnly(id)) return std::nullopt;
    if (id == GrabDistanceActive) return std::string(GameplayMap) + "/GrabDistance";
    if (id == UISelect) return std::string(UIMap) + "/Submit";
    if (id == UIBack) return std::string(UIMap) + "/Cancel";
    if (id == Menu) return std::string(MenuMap) + "/Menu";
    const auto slash = id.find('/');
    return std::string(GameplayMap) + "/" + std::string(slash == std::string_view::npos ? id : id.substr(slash + 1));
}

void DesktopInputInstaller::InstallBindings() {
    using namespace Input;
    Engine::DI::DiContainer& container = Container();
    // Stays null without an asset or without that map; the device tracker is handed the null
    // further down.
    Engine::InputActionMap* gameplay = nullptr;
    if (_inputActions) {
        // Enabling the whole asset comes first, because the UI map is then switched off by itself.
        // In the reverse order the UI map would end up on again.
        _inputActions->Enable();
        gameplay = _inputActions->FindActionMap(GameplayMap);
        if (gameplay != nullptr) gameplay->Enable();
        if (Engine::InputActionMap* ui = _inputActions->FindActionMap(UIMap)) ui->Disable();
    }

    // Takes the lookup function, not its result, so no rig has to be loaded while the bindings are
    // being installed. This one object serves the pose ids and the gaze ray.
    const auto pose = std::make_shared<Monitor_InputAction_Pose>(&FindCameraRig);
    for (const InputActionId& action : InputActionIds::All) {
        const std::string id(action.Id);
        // Skipped before the switch, so resolving this id finds no binding from here, unlike the
        // headset ids, which get an idle action.
        if (id == InputActionIds::TypeToTalk) continue;
        switch (action.Kind) {
        case InputActionKind::Boolean:
            BindAction<IInputAction_Boolean, Monitor_InputAction_Boolean>(container, _inputActions, id);
            break;
        case InputActionKind::Vector1:
            BindAction<IInputAction_Vector1, Monitor_InputAction_Vector1>(container, _inputActions, id);
            break;
        case InputActionKind::Vector2:
            BindAction<IInputAction_Vector2, Monitor_InputAction_Vector2>(container, _inputActions, id);
            break;
        case InputActionKind::Pose:
            // Unlike the other kinds, the pose is not bound as a tickable, and its id is never
            // looked up in the asset.
            container.Bind<IInputAction_Pose>().WithId(id).FromInstance(pose);
            break;
        }
    }

    container.Bind<IHapticsExecutor>().To<Monitor_HapticsExecutor>().AsSingle();
    container.Bind<IGazeRayInput>().FromInstance(std::make_shared<MonitorGazeRayInput>(pose));
    // Both contracts are bound in one statement to a single instance, so readers and modifiers of
    // hand tracking share the same object.
    container.Bind<IHandTrackingInput, IModifiableHandTrackingInput>().To<EmptyHandTrackingInput>().AsSingle();
    container.Bind<IFingerCurlsInput>().To<EmptyFingerCurlsInput>().AsSingle();
    container.Bind<IEyeTrackingInput>().To<EmptyEyeTrackingInput>().AsSingle();
    container.Bind<IOnScreenKeyboard>().To<EmptyOnScreenKeyboard>().AsSingle();
    container.Bind<Interaction::GrabOffset::IGrabOffsetTypeHandler>().To<::WildWeave::MonitorModeGrabOffsetTypeHandler>().AsSingle();

    // The last used device over the gameplay map and the project-wide "UI" map.
    std::vector<DesktopLastUsedInputDevice::WatchedMap> maps{{_inputActions, gameplay}};
    // The project-wide actions may be unset. The entry is added even then, with a null asset and
    // map, so the list has two entries in either case.
    const std::shared_ptr<Engine::InputActionAsset>& project = Engine::InputSystem::actions();
    maps.push_back({project, project ? project->FindActionMap(UIMap) : nullptr});
    // Bound under its own type for the glyph lookup below, under the general contract for other
    // users, and as a disposable so that the container can end it.
    container.Bind<DesktopLastUsedInputDevice, LastUsedInputDevice, Engine::DI::IDisposable>()
        .FromMethod([maps](Engine::DI::DiContainer& owner) {
            // The session record is optional, hence TryResolve: a container without one still gets
            // a tracker.
            return std::make_shared<DesktopLastUsedInputDevice>(maps, owner.TryResolve<DesktopLastUsedInputDevice::SessionSave>());
        })
        .AsSingle()
        .NonLazy();
    // A local copy lets the factory capture the list by value instead of capturing the installer
    // itself.
    const DesktopInputActionBindingInfo::InputActionBindingInfos infos = _inputActionBindingInfos;
    container.Bind<DesktopInputActionBindingInfo, IInputActionBindingInfo>()
        .FromMethod([infos](Engine::DI::DiContainer& owner) {
            // Resolve, not TryResolve: the tracker is bound just above as a single, so the glyphs
            // follow the same device state that the rest of the game sees.
            return std::make_shared<DesktopInputActionBindingInfo>(infos, owner.Resolve<DesktopLastUsedInputDevice>());
        })
        .AsSingle();
}

} // namespace Verrin::WildWeave
