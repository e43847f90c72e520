/*
 * Chooses a rig template for the current display, builds it and hands the resulting head and hands
 * to the shared UserInfo. Injection must come first, since building needs the container, the user
 * and both hand references. Awake makes the first attempt and Update repeats it until a rig has
 * been chosen. Building ends with the handover to UserInfo, which notifies its subscribers before
 * the call returns.
 */
#include "packages/scene/user/UserRigManager.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/input/XRManager.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/types/Hand.h"
#include "packages/scene/SceneObjectInjector.h"

namespace Verrin::Scene::User {

namespace {

void PlaceAtZero(Engine::Transform& transform) {
    transform.SetLocalPosition(Engine::Vector3::zero());
    transform.SetLocalRotation(Engine::Quaternion::identity());
}

} // namespace

void UserRigManager::InjectMembers(Engine::DI::Injector& in) {
    // Held weakly so that this component does not keep the container alive. InstantiateRig locks
    // it and throws if it is gone.
    _instantiator = in.Container().weak_from_this();
    in(_userInfo);
    std::shared_ptr<HandReferences> left;
    std::shared_ptr<HandReferences> right;
    in(left, Common::Hand::Left);
    in(right, Common::Hand::Right);
    // Only handles are kept, so the references read as null once their components are destroyed,
    // which InstantiateRig checks.
    _leftHandReferences = left.get();
    _rightHandReferences = right.get();
}

void UserRigManager::Awake() {
    Engine::Log::Info("App Version: " + Engine::DeviceInfo::appVersion(), &sceneObject());
    // The root is set before any rig is built, so code that runs on loading can already use the
    // user's root.
    if (_userInfo) _userInfo->SetRootTransform(_rigContainer.Get());
    // Sampled once. A headset loader that becomes active later does not replace the monitor rig.
    _vrModeActive = Engine::XRManager::activeLoader() != nullptr;
    TryInitializeRigs();
}

void UserRigManager::TryInitializeRigs() {
    if (_hasInitializedRigs) return;
    const Common::Prefab* rig = nullptr;
    User::DisplayMode mode = User::DisplayMode::None;
    if (!_vrModeActive) {
        rig = &_rigs.monitorRig;
        mode = User::DisplayMode::Monitor;
    } else {
        // Fetched anew on each attempt. It may be null although _vrModeActive is still true, hence
        // the check before reading the name.
        const auto loader = Engine::XRManager::activeLoader();
        const std::string name = loader ? loader->name : std::string();
        Engine::Log::Info("Active headset loader: " + name, &sceneObject());
        if (name == "Oculus Loader") {
            rig = &_rigs.oculusRig;
            mode = User::DisplayMode::Oculus;
        } else if (name == "Open VR Loader") {
            Engine::Log::Info("Open vr initialized", &sceneObject());
            rig = &_rigs.steamVrRig;
            mode = User::DisplayMode::OpenVR;
        } else if (name == "PSVR Loader") {
            rig = &_rigs.psvrRig;
            mode = User::DisplayMode::PSVR;
        }
    }
    // No rig matched, so the flag stays false and the next Update tries again.
    if (rig == nullptr) return;
    // Set before building, so an exception from InstantiateRig is not followed by another attempt
    // each frame, and code that runs during the build cannot start a second one.
    _hasInitializedRigs = true;
    InstantiateRig(*rig);
    _displayMode = mode;
}

// The container, template, injected objects and hand references are checked before anything is
// made, so those failures leave the scene unchanged. A faulty CameraRig or a missing reference
// point is found only after the rig exists, and the exception then leaves that rig in the scene
// with the user not loaded by this call.
void UserRigManager::InstantiateRig(const Common::Prefab& rig) {
    const std::string who = "The rig manager '" + sceneObject().name() + "'";
    Engine::Transform* container = _rigContainer.Get();
    if (container == nullptr) throw Engine::InvalidOperationException(who + " has no rig container.");
    Engine::SceneObject* rigTemplate = rig.GameObject();
    if (rigTemplate == nullptr) throw Engine::InvalidOperationException(who + " has no template for this display mode.");
    const std::shared_ptr<Engine::DI::DiContainer> instantiator = _instantiator.lock();
    if (!instantiator || !_userInfo) throw Engine::InvalidOperationException(who + " was not injected.");
    HandReferences* left = _leftHandReferences.Get();
    HandReferences* right = _rightHandReferences.Get();
    if (left == nullptr || right == nullptr) throw Engine::InvalidOperationException(who + " has no hand references.");

    Engine::SceneObject* made = SceneObjectInjector::Instantiate(*instantiator, *rigTemplate, container);
    if (made == nullptr) return;
    PlaceAtZero(made->transform());
    CameraRig* cameraRig = made->GetComponent<CameraRig>();
    if (cameraRig == nullptr || cameraRig->Camera() == nullptr || cameraRig->LeftHandContainer() == nullptr ||
        cameraRig->RightHandContainer() == nullptr)
        throw Engine::InvalidOperationException(who + ": the rig '" + made->name() +
                                                "' needs a CameraRig with its camera and both hand containers.");

    left->transform().SetParent(cameraRig->LeftHandContainer(), false);
    // Done after parenting, so the zero pose is relative to the hand container and the hand sits
    // exactly on it. Scale is left alone.
    PlaceAtZero(left->transform());
    right->transform().SetParent(cameraRig->RightHandContainer(), false);
    PlaceAtZero(right->transform());

    Engine::Camera* camera = cameraRig->Camera();
    auto head = std::make_unique<UserInfo::UserHead>(*_userInfo, camera->sceneObject(), camera);
    // The UserHand constructor takes references, so all four points must be checked before they
    // are dereferenced. The grab handler is passed on unchecked.
    const auto makeHand = [&](Input::InputSource source, HandReferences& references) {
        Engine::Transform* palm = references.Palm();
        Engine::Transform* forward = references.Forward();
        Engine::Transform* tip = references.IndexFingerTip();
        Engine::Transform* pointer = references.Pointer();
        if (palm == nullptr || forward == nullptr || tip == nullptr || pointer == nullptr)
            throw Engine::InvalidOperationException(who + ": the hand '" + references.sceneObject().name() +
                                                    "' lacks a reference point.");
        return std::make_unique<UserInfo::UserHand>(*_userInfo, source, references.sceneObject(), *palm, *forward, *tip,
                                                    *pointer, references.GrabHandler());
    };
    auto leftHand = makeHand(Input::InputSource::LeftHand, *left);
    auto rightHand = makeHand(Input::InputSource::RightHand, *right);
    // Reached only when the head and both hands have been built, so the user never receives a
    // partial set from here.
    _userInfo->SetReferences(std::move(head), std::move(leftHand), std::move(rightHand));
}

} // namespace Verrin::Scene::User
