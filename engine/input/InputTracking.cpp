#include "engine/input/InputTracking.h"

#include <array>
#include <cstddef>

namespace Engine {

namespace {

constexpr std::size_t NodeCount = 9;

struct NodeState {
    Vector3 position = Vector3::zero();
    Quaternion rotation = Quaternion::identity();
};

std::array<NodeState, NodeCount>& Nodes() {
    static std::array<NodeState, NodeCount> nodes{};
    return nodes;
}

NodeState* Find(XRNode node) noexcept {
    const auto index = static_cast<std::size_t>(static_cast<int32_t>(node));
    return index < NodeCount ? &Nodes()[index] : nullptr;
}

} // namespace

Vector3 InputTracking::GetLocalPosition(XRNode node) noexcept {
    const NodeState* s = Find(node);
    return s != nullptr ? s->position : Vector3::zero();
}

Quaternion InputTracking::GetLocalRotation(XRNode node) noexcept {
    const NodeState* s = Find(node);
    return s != nullptr ? s->rotation : Quaternion::identity();
}

void InputTracking::SetLocalPosition(XRNode node, Vector3 position) noexcept {
    if (NodeState* s = Find(node)) s->position = position;
}

void InputTracking::SetLocalRotation(XRNode node, Quaternion rotation) noexcept {
    if (NodeState* s = Find(node)) s->rotation = rotation;
}

void InputTracking::Reset() noexcept { Nodes() = {}; }

} // namespace Engine
