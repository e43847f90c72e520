#pragma once
// Registers the graph nodes that compute with values, make them and take them apart (ArithmeticNodes.h,
// VectorNodes.h, PlaneAndRayNodes.h, DirectionNodes.h, ValueNodes.h, UnpackNodes.h), each under
// "Verrin.Gestures.<class name>" with its menu path and title. RegisterGestureGraphTypes calls it;
// safe to call again. Main thread only.
namespace Verrin::Gestures {

void RegisterValueNodeTypes();

} // namespace Verrin::Gestures
