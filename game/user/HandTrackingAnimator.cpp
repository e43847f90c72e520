/*
 * Switches a hand skeleton between its animator, live joint data and a frozen pose. Awake records
 * the authored bone poses and scale that SetActive later restores. Tracking level events decide
 * whether tracking owns the bones at all, while LateUpdate compares the level with the minimum
 * each frame and either writes the joints or holds the freeze pose. OnBeforeRender repeats the
 * frozen placement so that it matches the user root at render time.
 */
#include "game/user/HandTrackingAnimator.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "packages/common/transforms/TransformUtil.h"
#include "packages/input/hand-tracking/HandJoints.h"

namespace Verrin::WildWeave::User {

using Common::TransformUtil;
using Input::HandJointsReadOnly;
using Input::HandTrackingLevel;
using LevelHandler = Input::HandTrackingLevelChangedHandler;

void HandTrackingAnimator::Awake() {
    if (Engine::SkinnedMeshRenderer* renderer = _renderer.Get()) _bones = renderer->bones();
    // Too few bones is reported but not fatal, since LateUpdate only drives as many joints as
    // there are bones.
    if (static_cast<int32_t>(_bones.size()) < HandJointsReadOnly::JointCount)
        Engine::Log::Error("HandTrackingAnimator needs " + std::to_string(HandJointsReadOnly::JointCount) +
                               " bones in joint order; the renderer has " + std::to_string(_bones.size()) + ".",
                           this);
    _originalBonePoses.clear();
    // A missing bone still gets an identity entry, because SetActive uses one index for both
    // _bones and _originalBonePoses.
    for (const Engine::Handle<Engine::Transform>& handle : _bones) {
        const Engine::Transform* bone = handle.Get();
        _originalBonePoses.push_back(bone != nullptr ? Engine::Pose(bone->localPosition(), bone->localRotation())
                                                     : Engine::Pose::identity());
    }
    if (const Engine::Transform* scale = _scaleTransform.Get()) _startScale = scale->localScale();
    _shouldMirrorX = _inputSource == Input::InputSource::LeftHand;
}

void HandTrackingAnimator::OnEnable() {
    if (_handTrackingInput == nullptr) return;
    _handTrackingInput->SubscribeTrackingLevelChangedEvent(
        LevelHandler::From<&HandTrackingAnimator::OnTrackingLevelChanged>(this));
    Engine::Camera::onBeforeRender().Add(Engine::Action::From<&HandTrackingAnimator::OnBeforeRender>(this));
    // The current level is applied by hand, as the hand may already be tracked before any change
    // event arrives.
    OnTrackingLevelChanged(_inputSource, _handTrackingInput->GetTrackingLevel(_inputSource));
}

void HandTrackingAnimator::OnDisable() {
    if (_handTrackingInput == nullptr) return;
    _handTrackingInput->UnsubscribeTrackingLevelChangedEvent(
        LevelHandler::From<&HandTrackingAnimator::OnTrackingLevelChanged>(this));
    Engine::Camera::onBeforeRender().Remove(Engine::Action::From<&HandTrackingAnimator::OnBeforeRender>(this));
}

void HandTrackingAnimator::OnTrackingLevelChanged(Input::InputSource inputSource, HandTrackingLevel level) {
    if (inputSource != _inputSource) return;
    const bool shouldBeActive = level > HandTrackingLevel::None;
    // A change between two levels above None stops here; LateUpdate handles those against the
    // minimum level.
    if (shouldBeActive == _isActive) return;
    SetActive(shouldBeActive);
    ResetSkeletonRoot();
}

// Bones and scale are restored before the animator is switched back on, so it starts from the
// authored pose rather than the last tracked one.
void HandTrackingAnimator::SetActive(bool active) {
    _isActive = active;
    if (!active) {
        for (std::size_t i = 0; i < _bones.size(); ++i)
            if (Engine::Transform* bone = _bones[i].Get())
                bone->SetLocalPositionAndRotation(_originalBonePoses[i].position, _originalBonePoses[i].rotation);
        if (Engine::Transform* scale = _scaleTransform.Get()) scale->SetLocalScale(_startScale);
    }
    if (Engine::Animator* animator = _handAnimator.Get()) animator->SetEnabled(!active);
}

void HandTrackingAnimator::ResetSkeletonRoot() {
    if (Engine::Transform* root = _boneParent.Get())
        root->SetLocalPositionAndRotation(Engine::Vector3::zero(), Engine::Quaternion::identity());
}

void HandTrackingAnimator::PlaceAtFreezePose() {
    Engine::Transform* skeletonRoot = _boneParent.Get();
    if (skeletonRoot == nullptr || _userInfo == nullptr) return;
    const Common::ITransform& userRoot = _userInfo->Transform();
    skeletonRoot->SetPositionAndRotation(TransformUtil::TransformPoint(userRoot, _freezePose.position),
                                         userRoot.rotation() * _freezePose.rotation);
}

void HandTrackingAnimator::LateUpdate() {
    if (!_isActive || _handTrackingInput == nullptr) return;
    Engine::Transform* skeletonRoot = _boneParent.Get();
    if (skeletonRoot == nullptr) return;

    const bool good = _handTrackingInput->GetTrackingLevel(_inputSource) >= _minimumHandTrackingLevel;
    if (good != _isTracking) {
        if (!good && _userInfo != nullptr) {
            const Common::ITransform& userRoot = _userInfo->Transform();
            // The last good world pose is stored relative to the user root. With an unrotated,
            // unscaled root at x = 10 and the hand at x = 10.5, the offset is 0.5; if the root
            // then moves to x = 20, PlaceAtFreezePose puts the hand at x = 20.5.
            _freezePose = Engine::Pose(TransformUtil::InverseTransformPoint(userRoot, _prevValidPose.position),
                                       Engine::Quaternion::Inverse(userRoot.rotation()) * _prevValidPose.rotation);
        } else if (good) {
            // Freezing left the skeleton root displaced, and the joints below are placed relative
            // to it, so it must return to its local origin first.
            ResetSkeletonRoot();
        }
        _isTracking = good;
    }

    if (!good) {
        PlaceAtFreezePose();
        return;
    }
    bool isValid = false;
    const Input::HandTrackingDataReadOnly& data = _handTrackingInput->TryGetData(_inputSource, isValid);
    // Recorded only on well-tracked frames, after any reset, so it still holds the last good pose
    // when tracking drops.
    _prevValidPose = Engine::Pose(skeletonRoot->position(), skeletonRoot->rotation());
    const HandJointsReadOnly& joints = data.Joints();
    const std::size_t count = std::min<std::size_t>(_bones.size(), HandJointsReadOnly::JointCount);
    for (std::size_t j = 0; j < count; ++j) {
        Engine::Transform* bone = _bones[j].Get();
        if (bone == nullptr) continue;
        const Engine::Pose& joint = joints[static_cast<int32_t>(j)].Pose;
        Engine::Vector3 local = joint.position;
        if (_shouldMirrorX) local.x = -local.x;
        bone->SetPositionAndRotation(skeletonRoot->TransformPoint(local), skeletonRoot->rotation() * joint.rotation);
    }
    // Multiplying the authored scale, not the current one, keeps the factor from compounding: 2
    // with a tracked scale of 0.9 gives 1.8 every frame.
    if (Engine::Transform* scale = _scaleTransform.Get()) scale->SetLocalScale(_startScale * data.RootPose().Scale);
}

void HandTrackingAnimator::OnBeforeRender() {
    if (_isActive && !_isTracking) PlaceAtFreezePose();
}

} // namespace Verrin::WildWeave::User
