#pragma once
// Registers the classes that stored gesture graphs name, and the port type adaptors: the graph class
// "Verrin.Gestures.BehaviorGraphAsset", the stack "Verrin.Gestures.ConditionsStack", the parameter node
// "Verrin.Gestures.VariableParameterNode", the parameters "Verrin.Gestures.FloatVariableParameter",
// DirectionVariableParameter, PositionVariableParameter, VectorVariableParameter, HandVariableParameter,
// PoseVariableParameter, RangeVariableParameter and ThresholdVariableParameter, and the typed-in
// values "Verrin.Gestures.SerializedFloatVariable" and SerializedHandVariable.
// The value nodes: nodes/ValueNodeTypes.h.
// The gizmo and debug nodes: nodes/GizmoAndDebugNodeTypes.h.
// Loading a gesture graph calls it; safe to call again. Main thread only.
namespace Verrin::Gestures {

void RegisterGestureGraphTypes();

} // namespace Verrin::Gestures
