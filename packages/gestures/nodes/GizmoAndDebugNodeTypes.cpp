/*
 * Registers the gizmo and debug node classes by name with the graph library's node type registry.
 */
#include "packages/gestures/nodes/GizmoAndDebugNodeTypes.h"

#include "engine/graphs/Node.h"
#include "packages/gestures/nodes/DebugNodes.h"
#include "packages/gestures/nodes/GizmoNodes.h"

namespace Verrin::Gestures {

namespace {

template <class T>
void GizmoOrDebugNode(const char* name) {
    // Checked per type, so a repeated call registers just those still absent.
    if (Engine::Graphs::NodeTypes::Get<T>() == nullptr) Engine::Graphs::NodeTypes::Register<T>(name);
}

} // namespace

// The strings spell out the class names by hand, so renaming a class does not change them.
void RegisterGizmoAndDebugNodeTypes() {
    GizmoOrDebugNode<RayGizmoNode>("Verrin.Gestures.RayGizmoNode");
    GizmoOrDebugNode<PlaneGizmoNode>("Verrin.Gestures.PlaneGizmoNode");
    GizmoOrDebugNode<CircleGizmoNode>("Verrin.Gestures.CircleGizmoNode");
    GizmoOrDebugNode<FloatDebugNode>("Verrin.Gestures.FloatDebugNode");
}

} // namespace Verrin::Gestures
