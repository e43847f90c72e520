/*
 * Stores a position and a rotation per tracked node in engine-wide state, where the feed writes
 * them and pose readers fetch them.
 */
#include "engine/input/InputTracking.h"

#include <array>
#include <cstddef>

#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"

namespace Engine {

namespace {

// Must match the XRNode enumerators, which run from 0 to 8 and index the array directly.
constexpr std::size_t NodeCount = 9;

struct NodeState {
    Vector3 position = Vector3::zero();
    Quaternion rotation = Quaternion::identity();
};

struct Tracked {
    std::array<NodeState, NodeCount> nodes{};
};

Tracked& T() { return EngineState::Get<Tracked>(TeardownRank::Services); }

NodeState* Find(XRNode node) {
    // A negative node wraps to a huge unsigned index, so the single bound check covers both ends:
    // 8 is the last node found, while 9 and -1 give null. Getters then return the defaults and
    // setters do nothing.
    const auto index = static_cast<std::size_t>(static_cast<int32_t>(node));
    return index < NodeCount ? &T().nodes[index] : nullptr;
}

} // namespace

Vector3 InputTracking::GetLocalPosition(XRNode node) {
    WW_ASSERT_MAIN_THREAD("InputTracking::GetLocalPosition");
    const NodeState* s = Find(node);
    return s != nullptr ? s->position : Vector3::zero();
}

Quaternion InputTracking::GetLocalRotation(XRNode node) {
    WW_ASSERT_MAIN_THREAD("InputTracking::GetLocalRotation");
    const NodeState* s = Find(node);
    return s != nullptr ? s->rotation : Quaternion::identity();
}

void InputTracking::SetLocalPosition(XRNode node, Vector3 position) {
    WW_ASSERT_MAIN_THREAD("InputTracking::SetLocalPosition");
    if (NodeState* s = Find(node)) s->position = position;
}

void InputTracking::SetLocalRotation(XRNode node, Quaternion rotation) {
    WW_ASSERT_MAIN_THREAD("InputTracking::SetLocalRotation");
    if (NodeState* s = Find(node)) s->rotation = rotation;
}

void InputTracking::Reset() {
    WW_ASSERT_MAIN_THREAD("InputTracking::Reset");
    // Assigning a fresh value returns all nodes to zero position and identity rotation.
    T() = Tracked{};
}

} // namespace Engine
