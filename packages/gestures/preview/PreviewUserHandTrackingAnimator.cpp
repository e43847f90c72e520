/*
 * Moves bones from tracked hand joints and hands them back to the animator when the joint record
 * stops being valid. SetReferences has to come first, because Initialize reads the renderer's
 * bones and the scale transform to capture the starting state. UpdateFrame then compares the
 * record's validity with _isActive and calls SetActive when they differ, so restoring bones and
 * toggling the animator happen on a change, not on each frame.
 */
#include "packages/gestures/preview/PreviewUserHandTrackingAnimator.h"

#include <algorithm>
#include <cstddef>

#include "engine/base/Exceptions.h"
#include "packages/gestures/UserHandTrackingFrame.h"
#include "packages/gestures/UserHistoryExtensions.h"

namespace Verrin::Gestures {

void PreviewUserHandTrackingAnimator::SetReferences(Engine::Transform* boneParent, Engine::Transform* scaleTransform,
                                                    Engine::Animator* handAnimator, Engine::SkinnedMeshRenderer* renderer,
                                                    bool isLeft) {
    _boneParent = boneParent;
    _scaleTransform = scaleTransform;
    _handAnimator = handAnimator;
    _renderer = renderer;
    _isLeft = isLeft;
}

void PreviewUserHandTrackingAnimator::Initialize() {
    Engine::SkinnedMeshRenderer& renderer = *_renderer;
    _bones = renderer.bones();
    _originalBonePoses.clear();
    _originalBonePoses.reserve(_bones.size());
    for (const auto& bone : _bones) {
        const Engine::Transform* transform = bone.Get();
        // A gone bone still adds a default pose, which keeps index i the same bone in both
        // vectors.
        _originalBonePoses.push_back(transform == nullptr ? Engine::Pose()
                                                          : Engine::Pose(transform->localPosition(), transform->localRotation()));
    }
    _startScale = _scaleTransform->localScale();
    _shouldMirrorX = _isLeft;
    _initialized = true;
}

void PreviewUserHandTrackingAnimator::UpdateFrame(const UserFrame& frame) {
    if (!_initialized) throw Engine::InvalidOperationException("PreviewUserHandTrackingAnimator: UpdateFrame before Initialize.");
    bool isValid = false;
    const UserHandTrackingFrame& record = AdditionalFrameDataExtensions::TryGetAdditionalData<UserHandTrackingFrame>(frame, isValid);
    // Must precede the early return: the frame that loses tracking is the one that restores the
    // bones.
    if (isValid != _isActive) SetActive(isValid);
    if (!isValid) return;

    const Engine::Transform& parent = *_boneParent;
    const Input::HandJoints& joints = _isLeft ? record.LeftJoints : record.RightJoints;
    const Engine::Quaternion parentRotation = parent.rotation();
    const std::size_t count = std::min<std::size_t>(_bones.size(), Input::HandJoints::JointCount);
    for (std::size_t i = 0; i < count; ++i) {
        Engine::Transform* bone = _bones[i].Get();
        if (bone == nullptr) continue;
        const Engine::Pose& joint = joints[static_cast<int32_t>(i)].Pose;
        Engine::Vector3 position = joint.position;
        if (_shouldMirrorX) position.x = -position.x;
        bone->SetPositionAndRotation(parent.TransformPoint(position), parentRotation * joint.rotation);
    }
    // Scales from the remembered value, not the current one, so repeated frames do not compound: 2
    // times 1.5 stays 3.
    _scaleTransform->SetLocalScale(_startScale * record.Scale);
}

void PreviewUserHandTrackingAnimator::SetActive(bool isActive) {
    _isActive = isActive;
    if (!isActive) {
        // Before Initialize both vectors are empty, so this restores nothing.
        for (std::size_t i = 0; i < _bones.size() && i < _originalBonePoses.size(); ++i)
            if (Engine::Transform* bone = _bones[i].Get())
                bone->SetLocalPositionAndRotation(_originalBonePoses[i].position, _originalBonePoses[i].rotation);
    }
    if (Engine::Animator* animator = _handAnimator.Get()) animator->SetEnabled(!isActive);
}

} // namespace Verrin::Gestures
