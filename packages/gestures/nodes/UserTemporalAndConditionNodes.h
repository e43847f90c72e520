#pragma once
// Registers the gesture-graph nodes that read the tracked user ("User/..."), that look back over past
// frames ("Temporal/...") and that yield conditions ("Conditions/..."), each under
// "Verrin.Gestures.<class>" ("Verrin.Gestures.Nodes.<class>" for the three average nodes, whose names
// the rule language's variables also use); the direction angle sum also answers to its former name
// "Verrin.Gestures.DirectionalVelocityVariableNode". RegisterGestureGraphTypes calls it; safe to call
// again. Main thread only.
namespace Verrin::Gestures {

void RegisterUserTemporalAndConditionNodes();

} // namespace Verrin::Gestures
