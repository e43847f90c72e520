/*
 * Holds the user's state and answers pose, tracking and gaze queries for the head and hands. The
 * root transform and the parts arrive separately, and the parts measure themselves against the
 * wrapper of the root held here. Pose queries take position and rotation from the scene
 * transforms, while velocity and tracking state come from the optional pose action. The parts call
 * back into this object for those values and turn the results into world space. Hands are checked
 * for life on every access, so callers should fetch them again instead of keeping the pointer.
 */
#include "packages/scene/user/UserInfo.h"

#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/core/MainThread.h"
#include "engine/input/XRManager.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/transforms/RayDataExtensions.h"

namespace Verrin::Scene::User {

UserInfo::UserInfo() = default;
UserInfo::~UserInfo() = default;

void UserInfo::InjectMembers(Engine::DI::Injector& injector) {
    WW_ASSERT_MAIN_THREAD("UserInfo::InjectMembers");
    // Both inputs may stay null when nothing is bound. Later code tests for null to choose its
    // fallback, so neither may be used unchecked.
    injector.Optional(_poseAction, "default/RawPose");
    injector.Optional(_gazeRayInput);
}

void UserInfo::SetRootTransform(Engine::Transform* rootTransform) {
    WW_ASSERT_MAIN_THREAD("UserInfo::SetRootTransform");
    _rootTransform = rootTransform;
    // The wrapper is updated in place: the parts' root-relative transforms refer to it.
    _transform.SetRealTransform(rootTransform);
}

// A later call swaps in new parts without raising the event again. The old parts are destroyed by
// the assignment, so pointers obtained earlier from Head, LeftHand or RightHand must not be used
// after it.
void UserInfo::SetReferences(std::unique_ptr<UserHead> head, std::unique_ptr<UserHand> leftHand,
                             std::unique_ptr<UserHand> rightHand) {
    WW_ASSERT_MAIN_THREAD("UserInfo::SetReferences");
    _head = std::move(head);
    _leftHand = std::move(leftHand);
    _rightHand = std::move(rightHand);
    const bool wasLoaded = _isLoaded;
    // Set after the parts are stored and before the event runs, so a handler sees a loaded user
    // with its head and hands in place.
    _isLoaded = true;
    if (wasLoaded) return;
    LoadedEvent.Invoke();
    LoadedEvent.Clear();
}

// Unlike the hands, the head is returned without a check that its scene object still exists. It is
// null until SetReferences has supplied one.
IUserHead* UserInfo::Head() const {
    WW_ASSERT_MAIN_THREAD("UserInfo::Head");
    return _head.get();
}
IUserHand* UserInfo::LeftHand() const {
    WW_ASSERT_MAIN_THREAD("UserInfo::LeftHand");
    return Loaded(_leftHand);
}
IUserHand* UserInfo::RightHand() const {
    WW_ASSERT_MAIN_THREAD("UserInfo::RightHand");
    return Loaded(_rightHand);
}

UserInfo::UserHand* UserInfo::Loaded(const std::unique_ptr<UserHand>& hand) {
    // The hand object stays: a caller may still hold it within this frame.
    return hand != nullptr && hand->IsLoaded() ? hand.get() : nullptr;
}

void UserInfo::SetScale(float scale) {
    WW_ASSERT_MAIN_THREAD("UserInfo::SetScale");
    _scale = scale;
    // The root is resized before the event, so handlers that measure the scene see the new scale.
    // Without a root the value is still stored and announced.
    if (Engine::Transform* root = _rootTransform.Get()) root->SetLocalScale(Engine::Vector3(scale, scale, scale));
    ScaleChangedEvent.Invoke(_scale);
}

bool UserInfo::IsVR() const {
    WW_ASSERT_MAIN_THREAD("UserInfo::IsVR");
    return Engine::XRManager::activeLoader() != nullptr;
}

void UserInfo::SubscribeLoadedEvent(const Engine::Action& handler) {
    WW_ASSERT_MAIN_THREAD("UserInfo::SubscribeLoadedEvent");
    // The event has been raised and cleared for good: a late subscriber would never be called.
    if (_isLoaded) return;
    LoadedEvent.Add(handler);
}

Engine::SceneObject* UserInfo::GameObject() const {
    WW_ASSERT_MAIN_THREAD("UserInfo::GameObject");
    Engine::Transform* root = _rootTransform.Get();
    return root != nullptr ? &root->sceneObject() : nullptr;
}

// The scale is the stored one, not read back from the root, so it is valid even while there is no
// root.
Common::PoseScale UserInfo::PoseScale() const {
    WW_ASSERT_MAIN_THREAD("UserInfo::PoseScale");
    const Engine::Transform* root = _rootTransform.Get();
    if (root == nullptr) return Common::PoseScale(Common::Position::zero(), Engine::Quaternion::identity(), _scale);
    return Common::PoseScale(root->position(), root->rotation(), _scale);
}

Engine::Quaternion UserInfo::RootRotation() const {
    const Engine::Transform* root = _rootTransform.Get();
    return root != nullptr ? root->rotation() : Engine::Quaternion::identity();
}

bool UserInfo::IsTracked(Input::InputSource source) const {
    WW_ASSERT_MAIN_THREAD("UserInfo::IsTracked");
    // Without a pose action nothing can report a loss, so every source counts as tracked.
    return _poseAction == nullptr || _poseAction->IsTracked(source);
}

Common::PoseData UserInfo::GetPoseData(Input::InputSource inputSource) const {
    WW_ASSERT_MAIN_THREAD("UserInfo::GetPoseData");
    const Common::IHasTransform* part = nullptr;
    switch (inputSource) {
    case Input::InputSource::Head:
        part = _head.get();
        break;
    case Input::InputSource::LeftHand:
        part = Loaded(_leftHand);
        break;
    case Input::InputSource::RightHand:
        part = Loaded(_rightHand);
        break;
    default:
        throw Engine::ArgumentOutOfRangeException("inputSource");
    }
    // Covers both a part not supplied yet and a hand whose objects are gone, so callers get a pose
    // marked as lost instead of an exception.
    if (part == nullptr) return Common::PoseData::IdentityLostTracking();
    const Common::ITransform& transform = part->Transform();
    if (_poseAction == nullptr) return Common::PoseData(transform.localPosition(), transform.localRotation());
    // The action's state supplies velocities and tracking. Its position and rotation are then
    // overwritten with the transform's root-relative ones, so the pose matches what the scene
    // shows even if the part was moved after the input was read.
    Common::PoseData pose = _poseAction->GetState(inputSource);
    pose.Position = transform.localPosition();
    pose.Rotation = transform.localRotation();
    return pose;
}

// ---- head ----

UserInfo::UserHead::UserHead(User::UserInfo& userInfo, Engine::SceneObject& gameObject, Engine::Camera* camera)
    : _userInfo(&userInfo), _ownTransform(gameObject.transform()), _transform(_ownTransform, userInfo.Transform()),
      _gameObject(&gameObject), _camera(camera) {}

// Both outputs are written on every path, including failure. A false result means the ray must not
// be used, though the level may still describe the input's state.
bool UserInfo::UserHead::TryGetGazeRay(Common::RayData& gazeRay,
                                       Input::GazeRayTrackingLevel& gazeRayTrackingLevel) const {
    const std::shared_ptr<Input::IGazeRayInput>& input = _userInfo->_gazeRayInput;
    if (input == nullptr) {
        gazeRay = Common::RayData();
        gazeRayTrackingLevel = Input::GazeRayTrackingLevel::None;
        return false;
    }
    // Read before the data, so the caller learns the tracking level even when no ray is available.
    gazeRayTrackingLevel = input->GetTrackingLevel();
    Common::RayData local;
    if (!input->TryGetData(local)) {
        gazeRay = local;
        return false;
    }
    const Engine::Transform* root = _userInfo->_rootTransform.Get();
    // The input's ray is relative to the user root and is converted to world space here. Without a
    // root it is passed on as it is.
    gazeRay = root != nullptr ? Common::LocalToWorld(*root, local) : local;
    return true;
}

Engine::Vector3 UserInfo::UserHead::Velocity() const {
    // The pose's velocity is in root space, so the root's rotation turns it into world space. With
    // the root turned 180 degrees about y, (0, 0, 1) becomes (0, 0, -1).
    return _userInfo->RootRotation() * _userInfo->GetPoseData(Input::InputSource::Head).Velocity.AsVector3();
}

Engine::Vector3 UserInfo::UserHead::AngularVelocity() const {
    return _userInfo->RootRotation() * _userInfo->GetPoseData(Input::InputSource::Head).AngularVelocity.AsVector3();
}

// ---- hand ----

UserInfo::UserHand::UserHand(User::UserInfo& userInfo, Input::InputSource inputSource, Engine::SceneObject& gameObject,
                             Engine::Transform& palm, Engine::Transform& forward, Engine::Transform& indexFingerTip,
                             Engine::Transform& pointer,
                             Engine::Ref<Interaction::Handlers::IGrabHandler> grabHandler)
    : _userInfo(&userInfo), _inputSource(inputSource), _transform(gameObject.transform(), userInfo.Transform()),
      _gameObject(&gameObject), _palm(palm, userInfo.Transform()), _forward(forward, userInfo.Transform()),
      _indexFingerTip(indexFingerTip, userInfo.Transform()), _pointer(pointer, userInfo.Transform()),
      _grabHandler(grabHandler) {}

// Computed from the wrappers on each call, so destroying any one of the five transforms takes
// effect at the next query. The grab handler is not part of the test.
bool UserInfo::UserHand::IsLoaded() const {
    return !_transform.own.IsNull() && !_palm.own.IsNull() && !_forward.own.IsNull() &&
           !_indexFingerTip.own.IsNull() && !_pointer.own.IsNull();
}

Engine::Vector3 UserInfo::UserHand::Velocity() const {
    return _userInfo->RootRotation() * _userInfo->GetPoseData(_inputSource).Velocity.AsVector3();
}

Engine::Vector3 UserInfo::UserHand::AngularVelocity() const {
    return _userInfo->RootRotation() * _userInfo->GetPoseData(_inputSource).AngularVelocity.AsVector3();
}

} // namespace Verrin::Scene::User
