/*
 * Turns the distance to marked objects into animator floats. The trigger callbacks keep the list
 * of nearby objects, and Update reads it each frame, collects one amount per pose, writes them all
 * out and resets them.
 */
#include "game/hands/ContextHandPoseHandler.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace WildWeave {

ContextHandPoseHandler::ContextHandPoseHandler() {
    // Each pose gets an entry up front, so Update also writes 0 for poses that no object asks for.
    for (HandPose pose : AllHandPoses) _poseAmounts[pose] = 0.0f;
    PoseParameterIds();
}

void ContextHandPoseHandler::InjectMembers(Engine::DI::Injector& in) {
    std::shared_ptr<Engine::Animator> animator;
    in.Optional(animator);
    if (animator != nullptr) _handAnimator = animator.get();
}

const std::vector<int32_t>& ContextHandPoseHandler::PoseParameterIds() {
    static const std::vector<int32_t> ids = [] {
        std::vector<int32_t> out;
        // Ids follow the order of AllHandPoses, and Update indexes them by the enum's value, so
        // the two must agree.
        for (HandPose pose : AllHandPoses) out.push_back(Engine::Animator::StringToHash(HandPoseName(pose)));
        return out;
    }();
    return ids;
}

int32_t ContextHandPoseHandler::RelaxedParameterId() {
    static const int32_t id = Engine::Animator::StringToHash("Relaxed");
    return id;
}

IPoseNearbyHand* ContextHandPoseHandler::FindPose(Engine::Collider& collider) {
    return collider.sceneObject().GetComponent<IPoseNearbyHand>();
}

void ContextHandPoseHandler::OnTriggerEnter(Engine::Collider& other) {
    IPoseNearbyHand* pose = FindPose(other);
    if (pose == nullptr) return;
    // A second entry for the same object would take its amount from relaxed twice.
    for (const auto& nearby : _nearbyObjects)
        if (nearby.Get() == pose) return;
    _nearbyObjects.emplace_back(pose);
}

void ContextHandPoseHandler::OnTriggerExit(Engine::Collider& other) {
    IPoseNearbyHand* pose = FindPose(other);
    if (pose == nullptr) return;
    std::erase_if(_nearbyObjects, [&](const auto& nearby) { return nearby.Get() == pose; });
}

void ContextHandPoseHandler::Update() {
    // Must come first, as the loop below dereferences each entry unchecked.
    std::erase_if(_nearbyObjects, [](const auto& nearby) { return nearby.Get() == nullptr; });
    const Engine::SphereCollider* trigger = _collider.Get();
    const float r = trigger != nullptr ? trigger->radius() : 0.0f;
    const Engine::Vector3 handPosition = transform().position();
    float relaxed = 1.0f;
    for (const auto& nearby : _nearbyObjects) {
        const IPoseNearbyHand& pose = *nearby.Get();
        const float d = pose.GetDistance(handPosition);
        // With radius 0.1 and distance 0.025 this gives 0.75. A missing or zero-sized trigger
        // gives 0 instead of dividing by zero.
        const float closeness = r == 0.0f ? 0.0f : std::clamp((d - r) / (0.0f - r), 0.0f, 1.0f);
        const float amount = std::clamp(closeness * pose.Multiplier(), 0.0f, 1.0f);
        float& stored = _poseAmounts[pose.HandPose()];
        if (amount > stored) stored = amount;
        // Two objects of one pose with 0.5 and 0.25 store 0.5 but leave relaxed at 0.25.
        relaxed -= amount;
    }
    const std::vector<int32_t>& ids = PoseParameterIds();
    Engine::Animator* animator = _handAnimator.Get();
    for (auto& [pose, amount] : _poseAmounts) {
        if (animator != nullptr) animator->SetFloat(ids[static_cast<std::size_t>(pose)], amount);
        amount = 0.0f;
    }
    if (animator != nullptr) animator->SetFloat(RelaxedParameterId(), std::clamp(relaxed, 0.0f, 1.0f));
}

} // namespace WildWeave
