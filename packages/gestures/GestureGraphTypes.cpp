/*
 * Fills the graph framework's type registries with the gesture package's graph, stack, node and
 * parameter classes, each under the name that stored graphs use for it. The constructor of
 * BehaviorGraphAsset calls this, so it runs again for each graph constructed and has to tolerate
 * repeats. The registrations made directly here therefore first ask whether the class is already
 * known.
 */
#include "packages/gestures/GestureGraphTypes.h"

#include "engine/graphs/GraphAsset.h"
#include "packages/gestures/BehaviorGraphAsset.h"
#include "packages/gestures/ConditionsStack.h"
#include "packages/gestures/nodes/GizmoAndDebugNodeTypes.h"
#include "packages/gestures/nodes/SerializedFloatVariable.h"
#include "packages/gestures/nodes/SerializedHandVariable.h"
#include "packages/gestures/nodes/UserTemporalAndConditionNodes.h"
#include "packages/gestures/nodes/ValueNodeTypes.h"
#include "packages/gestures/nodes/VariableTypeAdaptor.h"
#include "packages/gestures/parameters/DirectionVariableParameter.h"
#include "packages/gestures/parameters/FloatVariableParameter.h"
#include "packages/gestures/parameters/HandVariableParameter.h"
#include "packages/gestures/parameters/PoseVariableParameter.h"
#include "packages/gestures/parameters/PositionVariableParameter.h"
#include "packages/gestures/parameters/RangeVariableParameter.h"
#include "packages/gestures/parameters/ThresholdVariableParameter.h"
#include "packages/gestures/parameters/VariableParameterNode.h"
#include "packages/gestures/parameters/VectorVariableParameter.h"

namespace Verrin::Gestures {

namespace {

// The test is on the class, not the name: for a class that is already registered the name passed
// here is ignored and the earlier one stays.
template <class T>
void Parameter(const char* name) {
    if (!Engine::Graphs::ParameterTypes::IsRegistered<T>()) Engine::Graphs::ParameterTypes::Register<T>(name);
}

// The same guard for the registry of typed-in values, which is separate from that of the
// parameters.
template <class T>
void TypedIn(const char* name) {
    if (!SerializedVariableTypes::IsRegistered<T>()) SerializedVariableTypes::Register<T>(name);
}

} // namespace

// Must have run before a stored gesture graph is read, since its classes are looked up by these
// names.
void RegisterGestureGraphTypes() {
    Engine::Graphs::RegisterBuiltInTypes();
    // The adaptors first: a test may have dropped them since the types were registered.
    VariableTypeAdaptor::Register();
    // The name comes from the class's own constant, so this registration cannot drift from other
    // code that uses StoredTypeName.
    if (!Engine::Graphs::GraphTypes::IsRegistered<BehaviorGraphAsset>())
        Engine::Graphs::GraphTypes::Register<BehaviorGraphAsset>(BehaviorGraphAsset::StoredTypeName);
    if (!Engine::Graphs::StackNodeTypes::IsRegistered<ConditionsStack>())
        Engine::Graphs::StackNodeTypes::Register<ConditionsStack>("Verrin.Gestures.ConditionsStack");
    // For nodes the test is a lookup that gives null while the class is unregistered.
    if (Engine::Graphs::NodeTypes::Get<VariableParameterNode>() == nullptr)
        Engine::Graphs::NodeTypes::Register<VariableParameterNode>("Verrin.Gestures.VariableParameterNode");
    // These strings are part of the stored format: renaming a C++ class is harmless as long as its
    // string stays, while changing a string cuts off the graphs already saved with it.
    Parameter<FloatVariableParameter>("Verrin.Gestures.FloatVariableParameter");
    Parameter<DirectionVariableParameter>("Verrin.Gestures.DirectionVariableParameter");
    Parameter<PositionVariableParameter>("Verrin.Gestures.PositionVariableParameter");
    Parameter<VectorVariableParameter>("Verrin.Gestures.VectorVariableParameter");
    Parameter<HandVariableParameter>("Verrin.Gestures.HandVariableParameter");
    Parameter<PoseVariableParameter>("Verrin.Gestures.PoseVariableParameter");
    Parameter<RangeVariableParameter>("Verrin.Gestures.RangeVariableParameter");
    Parameter<ThresholdVariableParameter>("Verrin.Gestures.ThresholdVariableParameter");
    TypedIn<SerializedFloatVariable>("Verrin.Gestures.SerializedFloatVariable");
    TypedIn<SerializedHandVariable>("Verrin.Gestures.SerializedHandVariable");
    // The nodes that compute with values, make them and take them apart.
    RegisterValueNodeTypes();
    // The nodes of the tracked user, of time windows and of conditions.
    RegisterUserTemporalAndConditionNodes();
    // The nodes that draw a value or hold one for an editor to show.
    RegisterGizmoAndDebugNodeTypes();
}

} // namespace Verrin::Gestures
