#pragma once
// Registers the gesture-graph nodes that draw a value ("Gizmos/...", GizmoNodes.h) and that show one
// ("Debug/...", DebugNodes.h), each under "Verrin.Gestures.<class name>" with its menu path and title.
// RegisterGestureGraphTypes calls it; safe to call again. Main thread only.
namespace Verrin::Gestures {

void RegisterGizmoAndDebugNodeTypes();

} // namespace Verrin::Gestures
