#pragma once
// Drives a hand model's skeleton from tracked hand joints. While the hand's tracking level is above
// None the model follows the tracked joints (the animation player is off); below the minimum level the
// hand freezes where it was last well tracked, relative to the play space, so it moves with locomotion;
// at None the animation player takes over again and the bones return to their authored poses. The left
// hand's joint positions are mirrored in x; rotations are not. Runs before components of default order.
// Main thread only.
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Pose.h"
#include "engine/math/Vector3.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::User {

class HandTrackingAnimator : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int ExecutionOrder = -200;

    void InjectMembers(Engine::DI::Injector& in) override {
        in(_handTrackingInput);
        in(_userInfo);
        in.Optional(_inputSource);
    }
    void SetServices(std::shared_ptr<Input::IHandTrackingInput> handTrackingInput,
                     std::shared_ptr<Scene::User::IUserInfo> userInfo) {
        _handTrackingInput = std::move(handTrackingInput);
        _userInfo = std::move(userInfo);
    }
    // The hand's parts, set before it wakes.
    void SetReferences(Engine::Transform* boneParent, Engine::Transform* scaleTransform, Engine::Animator* handAnimator,
                       Engine::SkinnedMeshRenderer* renderer, Input::InputSource inputSource) {
        _boneParent = boneParent;
        _scaleTransform = scaleTransform;
        _handAnimator = handAnimator;
        _renderer = renderer;
        _inputSource = inputSource;
    }

    bool IsActive() const noexcept { return _isActive; }
    bool IsTracking() const noexcept { return _isTracking; }

    Input::HandTrackingLevel _minimumHandTrackingLevel = Input::HandTrackingLevel::High;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnTrackingLevelChanged(Input::InputSource inputSource, Input::HandTrackingLevel level);
    void SetActive(bool active);
    void OnBeforeRender();
    void ResetSkeletonRoot();
    void PlaceAtFreezePose();

    Engine::Handle<Engine::Transform> _boneParent;
    Engine::Handle<Engine::Transform> _scaleTransform;
    std::shared_ptr<Input::IHandTrackingInput> _handTrackingInput;
    Engine::Handle<Engine::Animator> _handAnimator;
    Engine::Handle<Engine::SkinnedMeshRenderer> _renderer;
    Input::InputSource _inputSource = Input::InputSource::RightHand;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;

    bool _isActive = false;
    std::vector<Engine::Handle<Engine::Transform>> _bones;
    std::vector<Engine::Pose> _originalBonePoses;
    Engine::Vector3 _startScale = Engine::Vector3::one();
    bool _shouldMirrorX = false;
    bool _isTracking = false;
    Engine::Pose _prevValidPose;
    Engine::Pose _freezePose;
};

} // namespace Verrin::WildWeave::User
