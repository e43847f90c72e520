#include "packages/gestures/nodes/GizmoAndDebugNodeTypes.h"

#include "engine/graphs/Node.h"
#include "packages/gestures/nodes/DebugNodes.h"
#include "packages/gestures/nodes/GizmoNodes.h"

namespace Verrin::Gestures {

namespace {

template <class T>
void Node(const char* name) {
    if (Engine::Graphs::NodeTypes::Get<T>() == nullptr) Engine::Graphs::NodeTypes::Register<T>(name);
}

} // namespace

void RegisterGizmoAndDebugNodeTypes() {
    Node<RayGizmoNode>("Verrin.Gestures.RayGizmoNode");
    Node<PlaneGizmoNode>("Verrin.Gestures.PlaneGizmoNode");
    Node<CircleGizmoNode>("Verrin.Gestures.CircleGizmoNode");
    Node<FloatDebugNode>("Verrin.Gestures.FloatDebugNode");
}

} // namespace Verrin::Gestures
