/*
 * Wraps gesture variable and condition builders as graph nodes. DeclarePorts ties port names to
 * members, so the inputs have to be in those members before Process combines them into the
 * outputs. What Process makes is a variable or condition object, not a number, and the two
 * condition nodes keep theirs in _condition and hand it out through Condition().
 * RegisterSpellGraphNodes enters the node types in the NodeTypes registry, which the whole program
 * shares, after the gesture library has entered its own.
 */
#pragma once
// Stand-ins for the few gesture-graph nodes the spells' graphs in assets/graphs use, for tests in a tree
// whose node vocabulary does not register them yet: each is registered under the stored class name
// the graphs use, only when no class has that name, with the ports and the rule each graph relies on.
// Once the real nodes are registered first, these stay unused.
//
// - UserPalmVariableNode: Hand (typed-in) -> Pose, Position, Velocity of the hand's palm;
// - DistanceBetweenVariableNode: A, B positions -> Distance;
// - VectorMagnitudeNode: Vector -> Magnitude;
// - AverageVelocityFloatVariableNode: Value, Duration (typed-in) -> Average (the mean rate of change);
// - PoseCircularMotionVariableNode: Pose -> CircleRay (the circle the pose moves along);
// - UnpackRayVariableNode: Ray -> Origin, Direction;
// - IsWithinRangeConditionNode: Value strictly inside Range (either order);
// - CompareCondition: A > B (Function 0) or A < B (1).
#include <cstdint>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/graphs/Node.h"
#include "engine/graphs/Port.h"
#include "packages/common/math/Range.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/transforms/RayData.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/GestureGraphTypes.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/conditions/Condition.h"
#include "packages/gestures/conditions/FloatVariableCompareConditionExtensions.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/nodes/BehaviorGraphNode.h"
#include "packages/gestures/nodes/MathNode.h"
#include "packages/gestures/nodes/MiscNode.h"
#include "packages/gestures/nodes/TemporalNode.h"
#include "packages/gestures/nodes/UserDataNode.h"
#include "packages/gestures/variables/AverageVelocityVariableExtensions.h"
#include "packages/gestures/variables/ExtractVariableExtensions.h"
#include "packages/gestures/variables/HandPoseVariableExtensions.h"
#include "packages/gestures/variables/PoseCircularMotionVariable.h"
#include "packages/gestures/variables/PosePositionVariable.h"
#include "packages/gestures/variables/PoseVelocityVariable.h"
#include "packages/gestures/variables/PositionDistanceVariable.h"
#include "packages/gestures/variables/Vector3MagnitudeVariable.h"

namespace SpellGraphTest {

using Verrin::Common::Direction;
using Verrin::Common::Hand;
using Verrin::Common::PoseData;
using Verrin::Common::Position;
using Verrin::Common::RayData;
using Verrin::Gestures::ConditionPtr;
using Verrin::Gestures::UserFrame;
using Verrin::Gestures::VariablePtr;
namespace G = Verrin::Gestures;

struct UserPalmNode final : G::UserDataNode {
    // The member is not called Hand like its port because a member of that name would clash with
    // the type Hand used in its own declaration. PositionOutput differs from its port for the same
    // reason. Graphs see the port names, so the members can be renamed freely but the strings in
    // DeclarePorts cannot.
    VariablePtr<Hand> HandInput;
    VariablePtr<PoseData> Pose;
    VariablePtr<Position> PositionOutput;
    VariablePtr<Direction> Velocity;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("Hand", &UserPalmNode::HandInput)
            .Output("Pose", &UserPalmNode::Pose)
            .Output("Position", &UserPalmNode::PositionOutput)
            .Output("Velocity", &UserPalmNode::Velocity);
    }
    // Pose has to be assigned first: the position and the velocity are both derived from the Pose
    // variable made here, not from HandInput. Moved above that line, they would be built from
    // whatever Pose held before.
    void Process() override {
        Pose = G::HandPoseVariableExtensions::Palm(HandInput);
        PositionOutput = G::PosePositionVariableExtensions::Position(Pose);
        Velocity = G::PoseVelocityVariableExtensions::Velocity(Pose);
    }
};

struct DistanceNode final : G::MathNode {
    VariablePtr<Position> A, B;
    VariablePtr<float> Distance;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("A", &DistanceNode::A).Input("B", &DistanceNode::B).Output("Distance", &DistanceNode::Distance);
    }
    // Gives a variable made from the two input variables; no distance is computed into a plain
    // float here.
    void Process() override { Distance = G::Vector3DistanceVariableExtensions::DistanceFrom(A, B); }
};

struct MagnitudeNode final : G::MathNode {
    VariablePtr<Engine::Vector3> Vector;
    VariablePtr<float> Magnitude;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("Vector", &MagnitudeNode::Vector).Output("Magnitude", &MagnitudeNode::Magnitude);
    }
    void Process() override { Magnitude = G::Vector3MagnitudeVariableExtensions::Magnitude(Vector); }
};

struct AverageVelocityNode final : G::TemporalNode {
    // Duration is a variable fed through an input port, like Value, and not a plain field, so it
    // is passed on to the builder unread.
    VariablePtr<float> Value, Duration, Average;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("Value", &AverageVelocityNode::Value)
            .Input("Duration", &AverageVelocityNode::Duration)
            .Output("Average", &AverageVelocityNode::Average);
    }
    void Process() override { Average = G::AverageVelocityVariableExtensions::AverageVelocity(Value, Duration); }
};

struct CircularMotionNode final : G::MathNode {
    VariablePtr<PoseData> Pose;
    VariablePtr<RayData> CircleRay;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("Pose", &CircularMotionNode::Pose).Output("CircleRay", &CircularMotionNode::CircleRay);
    }
    void Process() override { CircleRay = G::PoseCircularMotionVariableExtensions::CircularMotion(Pose); }
};

struct UnpackRayNode final : G::MiscNode {
    VariablePtr<RayData> Ray;
    VariablePtr<Position> Origin;
    // Named apart from its port so that it does not clash with the type Direction, which the
    // second lambda in Process also uses.
    VariablePtr<Direction> DirectionOutput;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("Ray", &UnpackRayNode::Ray).Output("Origin", &UnpackRayNode::Origin).Output("Direction", &UnpackRayNode::DirectionOutput);
    }
    // Both outputs are drawn from the same Ray variable. The lambdas spell out a reference return
    // type because a plain lambda would deduce a value and return a copy of the field.
    void Process() override {
        Origin = G::ExtractVariableExtensions::Extract(Ray, [](const RayData& r) -> const Position& { return r.Origin; });
        DirectionOutput = G::ExtractVariableExtensions::Extract(Ray, [](const RayData& r) -> const Direction& { return r.Direction; });
    }
};

// Has no output port: the result is a condition, reached through IConditionNode.
struct WithinRangeNode final : G::BehaviorGraphNode, G::IConditionNode {
    VariablePtr<Verrin::Common::Range> RangeInput;
    VariablePtr<float> Value;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("Range", &WithinRangeNode::RangeInput).Input("Value", &WithinRangeNode::Value);
    }
    void Process() override {
        // The lambda copies the two variable handles instead of capturing this, so evaluating the
        // condition does not touch the node. It also means that a new RangeInput or Value takes
        // effect only after Process runs again, while the values behind the handles are read anew
        // at each evaluation.
        _condition = G::Condition::Dynamic([range = RangeInput, value = Value](const UserFrame& frame) {
            const Verrin::Common::Range r = G::Detail::Input(range).GetValue(frame);
            const float v = G::Detail::Input(value).GetValue(frame);
            // Sorts the ends so that a range stored backwards still works: min 5 and max 2 give
            // low 2 and high 5, so 3 passes while 2 and 5 themselves fail. With equal ends nothing
            // passes.
            const float low = r.min < r.max ? r.min : r.max;
            const float high = r.min < r.max ? r.max : r.min;
            return v > low && v < high;
        });
    }
    ConditionPtr Condition() const override { return _condition; }

private:
    // Default-constructed until Process has run, and replaced by each later run.
    ConditionPtr _condition;
};

struct CompareNode final : G::BehaviorGraphNode, G::IConditionNode {
    VariablePtr<float> A, B;
    // A field, not an input port: it is a plain number that Process reads once to choose the
    // comparison, so changing it later has no effect until Process runs again.
    int32_t Function = 0;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Input("A", &CompareNode::A).Input("B", &CompareNode::B).Field("Function", &CompareNode::Function);
    }
    // Any Function other than 0 or 1, negative numbers included, throws with the number in the
    // message and leaves _condition as it was. A bad graph thus fails while it is being built and
    // not when the condition is evaluated.
    void Process() override {
        if (Function == 0)
            _condition = G::FloatVariableCompareConditionExtensions::IsGreaterThan(A, B);
        else if (Function == 1)
            _condition = G::FloatVariableCompareConditionExtensions::IsLessThan(A, B);
        else
            throw Engine::ArgumentOutOfRangeException("Function", "No compare function " + std::to_string(Function) + ".");
    }
    ConditionPtr Condition() const override { return _condition; }

private:
    ConditionPtr _condition;
};

// Registers T only if both checks come back empty: the name must be free, so that a class already
// holding it is kept, and T itself must not be registered yet, under this or another name.
template <class T>
void RegisterIfMissing(const char* name) {
    if (Engine::Graphs::NodeTypes::Find(name) == nullptr && Engine::Graphs::NodeTypes::Get<T>() == nullptr)
        Engine::Graphs::NodeTypes::Register<T>(name);
}

// The gesture library's own types go in first. RegisterIfMissing can only give way to names that
// are already there, so with the order reversed these nodes would claim a name before the library
// had its chance to.
inline void RegisterSpellGraphNodes() {
    Verrin::Gestures::RegisterGestureGraphTypes();
    RegisterIfMissing<UserPalmNode>("Verrin.Gestures.UserPalmVariableNode");
    RegisterIfMissing<DistanceNode>("Verrin.Gestures.DistanceBetweenVariableNode");
    RegisterIfMissing<MagnitudeNode>("Verrin.Gestures.VectorMagnitudeNode");
    RegisterIfMissing<AverageVelocityNode>("Verrin.Gestures.AverageVelocityFloatVariableNode");
    RegisterIfMissing<CircularMotionNode>("Verrin.Gestures.PoseCircularMotionVariableNode");
    RegisterIfMissing<UnpackRayNode>("Verrin.Gestures.UnpackRayVariableNode");
    RegisterIfMissing<WithinRangeNode>("Verrin.Gestures.IsWithinRangeConditionNode");
    RegisterIfMissing<CompareNode>("Verrin.Gestures.CompareCondition");
}

} // namespace SpellGraphTest
