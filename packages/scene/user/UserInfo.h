#pragma once
// The one implementation of the user's contracts. The rig manager gives it the rig root
// (SetRootTransform) and, once the rig is made, its head and hands (SetReferences), which loads it.
// The head's and hands' transforms read and write their local values relative to the root, whatever
// their scene parents. The parts' poses (HeadPose, LeftHandPose, RightHandPose) are their positions
// and rotations relative to the root; with the raw pose action injected, velocities and tracking come
// from it, without it the parts are always tracked and still. Without a gaze ray input the head has no
// gaze. A hand whose object or one of whose reference points is destroyed is unloaded for good:
// LeftHand or RightHand is null from then on and its pose reads as lost, while the user stays loaded.
// Main thread only.
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/TransformOverrideParent.h"
#include "packages/common/transforms/TransformWrapper.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/gaze/IGazeRayInput.h"
#include "packages/scene/user/IUserInfo.h"

namespace Engine {
class SceneObject;
}

namespace Verrin::Scene::User {

class UserInfo : public IUserInfo {
public:
    class UserHead;
    class UserHand;

    UserInfo();
    ~UserInfo() override;
    UserInfo(const UserInfo&) = delete;
    UserInfo& operator=(const UserInfo&) = delete;

    void InjectMembers(Engine::DI::Injector& injector);

    void SetRootTransform(Engine::Transform* rootTransform);
    // Loads the user: LoadedEvent runs once and is cleared.
    void SetReferences(std::unique_ptr<UserHead> head, std::unique_ptr<UserHand> leftHand,
                       std::unique_ptr<UserHand> rightHand);

    IUserHead* Head() const override;
    IUserHand* LeftHand() const override;
    IUserHand* RightHand() const override;
    bool IsLoaded() const override { return _isLoaded; }
    float Scale() const override { return _scale; }
    // Every set raises ScaleChangedEvent, also with the current value.
    void SetScale(float scale) override;
    float Height() const override { return _height; }
    bool IsVR() const override;
    void SubscribeLoadedEvent(const Engine::Action& handler) override;
    void UnsubscribeLoadedEvent(const Engine::Action& handler) override { LoadedEvent.Remove(handler); }
    void SubscribeScaleChangedEvent(const ScaleChangedHandler& handler) override { ScaleChangedEvent.Add(handler); }
    void UnsubscribeScaleChangedEvent(const ScaleChangedHandler& handler) override {
        ScaleChangedEvent.Remove(handler);
    }

    std::string Name() const override { return _name; }
    void SetName(std::string name) override { _name = std::move(name); }
    Common::ITransform& Transform() const override { return _transform; }
    Engine::SceneObject* GameObject() const override;

    Common::PoseScale PoseScale() const override;
    Common::PoseData HeadPose() const override { return GetPoseData(Input::InputSource::Head); }
    Common::PoseData LeftHandPose() const override { return GetPoseData(Input::InputSource::LeftHand); }
    Common::PoseData RightHandPose() const override { return GetPoseData(Input::InputSource::RightHand); }

    // The pose of the head or a hand; ArgumentOutOfRangeException ("inputSource") for any other
    // source. A part not loaded (not yet, or a hand no more) reads as an untracked identity pose.
    Common::PoseData GetPoseData(Input::InputSource inputSource) const;

    const std::shared_ptr<Input::IInputAction_Pose>& PoseAction() const noexcept { return _poseAction; }
    const std::shared_ptr<Input::IGazeRayInput>& GazeRayInput() const noexcept { return _gazeRayInput; }

private:
    friend class UserHead;
    friend class UserHand;

    // The root's rotation, identity while there is none.
    Engine::Quaternion RootRotation() const;
    bool IsTracked(Input::InputSource source) const;
    // The hand, or null when there is none or it is unloaded.
    static UserHand* Loaded(const std::unique_ptr<UserHand>& hand);

    Engine::Handle<Engine::Transform> _rootTransform;
    std::unique_ptr<UserHead> _head;
    std::unique_ptr<UserHand> _leftHand;
    std::unique_ptr<UserHand> _rightHand;
    float _scale = 1.0f;
    std::shared_ptr<Input::IInputAction_Pose> _poseAction;
    std::shared_ptr<Input::IGazeRayInput> _gazeRayInput;
    std::string _name = "User";
    mutable Common::TransformWrapper _transform;
    bool _isLoaded = false;
    float _height = 1.7f;
    Engine::CallbackList<void()> LoadedEvent;
    Engine::CallbackList<void(float)> ScaleChangedEvent;
};

// The head: the camera's object, its transform relative to the user root.
class UserInfo::UserHead final : public IUserHead {
public:
    UserHead(User::UserInfo& userInfo, Engine::SceneObject& gameObject, Engine::Camera* camera);

    Engine::Camera* Camera() const override { return _camera.Get(); }
    bool TryGetGazeRay(Common::RayData& gazeRay, Input::GazeRayTrackingLevel& gazeRayTrackingLevel) const override;
    User::IUserInfo& UserInfo() const override { return *_userInfo; }
    bool IsTracked() const override { return _userInfo->IsTracked(Input::InputSource::Head); }
    Engine::Vector3 Velocity() const override;
    Engine::Vector3 AngularVelocity() const override;
    Common::ITransform& Transform() const override { return _transform; }
    Engine::SceneObject* GameObject() const { return _gameObject.Get(); }

private:
    User::UserInfo* _userInfo;
    Common::TransformWrapper _ownTransform;
    mutable Common::TransformOverrideParent _transform;
    Engine::Handle<Engine::SceneObject> _gameObject;
    Engine::Handle<Engine::Camera> _camera;
};

// One hand: its references object and reference points, each relative to the user root.
class UserInfo::UserHand final : public IUserHand {
public:
    UserHand(User::UserInfo& userInfo, Input::InputSource inputSource, Engine::SceneObject& gameObject,
             Engine::Transform& palm, Engine::Transform& forward, Engine::Transform& indexFingerTip,
             Engine::Transform& pointer, Engine::Ref<Interaction::Handlers::IGrabHandler> grabHandler);

    Common::ITransform& Palm() const override { return _palm.relative; }
    Common::ITransform& Forward() const override { return _forward.relative; }
    Common::ITransform& IndexFingerTip() const override { return _indexFingerTip.relative; }
    Common::ITransform& Pointer() const override { return _pointer.relative; }
    Interaction::Handlers::IGrabHandler* GrabHandler() const override { return _grabHandler.Get(); }
    User::IUserInfo& UserInfo() const override { return *_userInfo; }
    bool IsTracked() const override { return _userInfo->IsTracked(_inputSource); }
    Engine::Vector3 Velocity() const override;
    Engine::Vector3 AngularVelocity() const override;
    Common::ITransform& Transform() const override { return _transform.relative; }
    Engine::SceneObject* GameObject() const { return _gameObject.Get(); }
    Input::InputSource InputSource() const noexcept { return _inputSource; }
    // False once the hand's object or any of its reference points is destroyed.
    bool IsLoaded() const;

private:
    // An engine transform seen relative to the user root.
    struct RootRelative {
        RootRelative(Engine::Transform& transform, const Common::ITransform& root)
            : own(transform), relative(own, root) {}
        Common::TransformWrapper own;
        mutable Common::TransformOverrideParent relative;
    };

    User::UserInfo* _userInfo;
    Input::InputSource _inputSource;
    RootRelative _transform;
    Engine::Handle<Engine::SceneObject> _gameObject;
    RootRelative _palm;
    RootRelative _forward;
    RootRelative _indexFingerTip;
    RootRelative _pointer;
    Engine::Ref<Interaction::Handlers::IGrabHandler> _grabHandler;
};

} // namespace Verrin::Scene::User
