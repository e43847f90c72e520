#include "game/hands/ContextHandPoseHandler.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace WildWeave {

ContextHandPoseHandler::ContextHandPoseHandler() {
    for (HandPose pose : AllHandPoses) _poseAmounts[pose] = 0.0f;
    PoseParameterIds();
}

const std::vector<int32_t>& ContextHandPoseHandler::PoseParameterIds() {
    static const std::vector<int32_t> ids = [] {
        std::vector<int32_t> out;
        for (HandPose pose : AllHandPoses) out.push_back(Engine::Animator::StringToHash(HandPoseName(pose)));
        return out;
    }();
    return ids;
}

int32_t ContextHandPoseHandler::RelaxedParameterId() {
    static const int32_t id = Engine::Animator::StringToHash("Relaxed");
    return id;
}

IPoseNearbyHand* ContextHandPoseHandler::FindPose(Engine::Collider& collider, Engine::Component*& component) {
    IPoseNearbyHand* pose = collider.sceneObject().GetComponent<IPoseNearbyHand>();
    component = dynamic_cast<Engine::Component*>(pose);
    return pose;
}

void ContextHandPoseHandler::OnTriggerEnter(Engine::Collider& other) {
    Engine::Component* component = nullptr;
    IPoseNearbyHand* pose = FindPose(other, component);
    if (pose == nullptr) return;
    for (const Nearby& n : _nearbyObjects)
        if (n.pose == pose) return;
    _nearbyObjects.push_back({pose, component});
}

void ContextHandPoseHandler::OnTriggerExit(Engine::Collider& other) {
    Engine::Component* component = nullptr;
    IPoseNearbyHand* pose = FindPose(other, component);
    if (pose == nullptr) return;
    std::erase_if(_nearbyObjects, [&](const Nearby& n) { return n.pose == pose; });
}

void ContextHandPoseHandler::Update() {
    std::erase_if(_nearbyObjects, [](const Nearby& n) { return n.component.Get() == nullptr; });
    const Engine::SphereCollider* trigger = _collider.Get();
    const float r = trigger != nullptr ? trigger->radius() : 0.0f;
    const Engine::Vector3 handPosition = transform().position();
    float relaxed = 1.0f;
    for (const Nearby& n : _nearbyObjects) {
        const float d = n.pose->GetDistance(handPosition);
        const float closeness = r == 0.0f ? 0.0f : std::clamp((d - r) / (0.0f - r), 0.0f, 1.0f);
        const float amount = std::clamp(closeness * n.pose->Multiplier(), 0.0f, 1.0f);
        float& stored = _poseAmounts[n.pose->HandPose()];
        if (amount > stored) stored = amount;
        relaxed -= amount;
    }
    const std::vector<int32_t>& ids = PoseParameterIds();
    for (auto& [pose, amount] : _poseAmounts) {
        if (_handAnimator != nullptr) _handAnimator->SetFloat(ids[static_cast<std::size_t>(pose)], amount);
        amount = 0.0f;
    }
    if (_handAnimator != nullptr) _handAnimator->SetFloat(RelaxedParameterId(), std::clamp(relaxed, 0.0f, 1.0f));
}

} // namespace WildWeave
