// Gesture-graph nodes: values typed into their inputs, their category colours, and the port type
// adaptors that join ports of different variable types.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/graphs/TypeAdaptors.h"
#include "engine/math/Quaternion.h"
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphExtensions.h"
#include "packages/gestures/nodes/GizmoNode.h"
#include "packages/gestures/nodes/MiscNode.h"
#include "packages/gestures/nodes/VariableTypeAdaptor.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/gestures/variables/ConstantVariable.h"
#include "packages/gestures/variables/transforms/PoseDataToPoseVariable.h"
#include "packages/gestures/variables/transforms/PoseDataToRayVariable.h"
#include "packages/gestures/variables/transforms/PoseToPoseDataVariable.h"
#include "packages/gestures/variables/transforms/PoseToRayVariable.h"
#include "packages/gestures/variables/transforms/RayToPoseDataVariable.h"
#include "packages/gestures/variables/transforms/RayToPoseVariable.h"

namespace GraphNodeTests {

namespace {

using namespace GestureTest;
using Engine::Pose;
using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Common::Direction;
using Verrin::Common::Position;
using Verrin::Common::RayData;
using Verrin::Gestures::BehaviorGraph;
using Verrin::Gestures::BehaviorGraphAsset;
using Verrin::Gestures::BehaviorGraphExtensions;
using Verrin::Gestures::SerializedFloatVariable;

// Builds a BehaviorGraph from JSON: the text is parsed into a BehaviorGraphAsset, which is then
// set on a newly allocated graph. The caller gets a raw pointer and has to release it; the tests
// here do so with DestroyImmediate as their last use of the graph.
BehaviorGraph* Load(const char* graph) {
    auto* asset = dynamic_cast<BehaviorGraphAsset*>(
        Engine::Graphs::GraphAsset::Load(nlohmann::json::parse(graph), "Nodes", BehaviorGraphAsset::StoredTypeName));
    auto* owner = new BehaviorGraph("Nodes");
    owner->SetGraphAsset(asset);
    return owner;
}

class GraphNodeTest : public ::testing::Test {
protected:
    // The JSON graphs name their node classes by string, such as GestureTest.GreaterThan, so the
    // test types are registered before a test body calls Load.
    void SetUp() override { RegisterTestTypes(); }
    // GoogleTest constructs a new fixture for each test, so hand heights set in one test do not
    // reach another.
    ScriptedUserHistory history;
};

// Evaluates 2 > 1, raises B to 3 in the stored entry and evaluates 2 > 3. The result has to flip
// while the node's processed counter stands still, which shows that the condition reads the entry
// itself and not a copy made when the graph was built.
TEST_F(GraphNodeTest, ATypedInFloatIsReadByReferenceWithoutANewCompile) {
    BehaviorGraph* graph = Load(R"({
      "nodes": [{"type": "GestureTest.GreaterThan", "guid": "compare", "serializedVariables": [
        {"type": "Verrin.Gestures.SerializedFloatVariable", "fieldName": "A", "value": 2},
        {"type": "Verrin.Gestures.SerializedFloatVariable", "fieldName": "B", "value": 1}]}],
      "stackNodes": [{"type": "Verrin.Gestures.ConditionsStack", "nodes": ["compare"]}]
    })");
    auto& node = static_cast<GreaterThanNode&>(*graph->GraphAsset()->FindNode("compare"));
    EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(*graph, history));
    // The counter is static and may already have been raised elsewhere in the process, so it is
    // compared with a snapshot and not with a fixed number. The snapshot comes after the first
    // Evaluate, so that building done by that call is not counted.
    const int builds = GreaterThanNode::processed;

    // Index 1 relies on the list keeping the order of the JSON entries; the check of FieldName
    // below confirms that this is B before its value is changed.
    auto& b = static_cast<SerializedFloatVariable&>(*node.serializedVariables()[1]);
    EXPECT_EQ(b.FieldName, "B");
    b.Value = 3.0f;
    EXPECT_FALSE(BehaviorGraphExtensions::Evaluate(*graph, history)) << "even on the same frame";
    EXPECT_EQ(GreaterThanNode::processed, builds);
    // The variable keeps the typed-in value alive past the node's list.
    Verrin::Gestures::VariablePtr<float> a = node.A;
    // node refers into the graph and is not touched after this call. The shared pointer was copied
    // out beforehand, so A's value of 2 can still be read.
    Engine::Object::DestroyImmediate(graph);
    EXPECT_FLOAT_EQ(a->GetValue(history.frame), 2.0f);
}

// The chain is hand pose, then its height, then height > 1. The entry naming no field stands
// before the valid one, so skipping it must not stop the entries that follow from being applied.
TEST_F(GraphNodeTest, TypedInValuesFillTheirFieldsAndOneNamingNoFieldIsKeptButSkipped) {
    BehaviorGraph* graph = Load(R"({
      "nodes": [
        {"type": "GestureTest.HandPose", "guid": "pose", "serializedVariables": [
          {"type": "Verrin.Gestures.SerializedHandVariable", "fieldName": "Nope", "value": "Left"},
          {"type": "Verrin.Gestures.SerializedHandVariable", "fieldName": "Hand", "value": "Right"}]},
        {"type": "GestureTest.Height", "guid": "height"},
        {"type": "GestureTest.GreaterThan", "guid": "above", "serializedVariables": [
          {"type": "Verrin.Gestures.SerializedFloatVariable", "fieldName": "B", "value": 1}]}
      ],
      "edges": [
        {"outputNode": "pose", "outputPort": "Pose", "inputNode": "height", "inputPort": "Vector"},
        {"outputNode": "height", "outputPort": "Height", "inputNode": "above", "inputPort": "A"}
      ],
      "stackNodes": [{"type": "Verrin.Gestures.ConditionsStack", "nodes": ["above"]}]
    })");
    // Only the right hand's height is set: 1.5 > 1 holds here, and the later 0.5 > 1 does not.
    history.SetHandHeight(Hand::Right, 1.5f);
    EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(*graph, history));

    // Both entries are stored again, in their order and class, and so reach a clone.
    const nlohmann::json saved = graph->GraphAsset()->Save();
    const nlohmann::json& entries = saved["nodes"][0]["serializedVariables"];
    // An assertion that ends the test, because indexing a const JSON array past its end is
    // undefined behaviour.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["fieldName"], "Nope");
    EXPECT_EQ(entries[1]["type"], "Verrin.Gestures.SerializedHandVariable");
    EXPECT_EQ(entries[1]["value"], "Right");
    Verrin::Gestures::BehaviorGraphInstance instance = graph->CreateInstance();
    EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(instance, history));
    // Moving the hand after the clone has already answered true shows that the clone reads the
    // history again.
    history.SetHandHeight(Hand::Right, 0.5f);
    EXPECT_FALSE(BehaviorGraphExtensions::Evaluate(instance, history));
    // The clone and its source are released separately, the clone first while the graph it was
    // made from still exists.
    instance.DestroyImmediate();
    Engine::Object::DestroyImmediate(graph);
}

TEST_F(GraphNodeTest, CategoryNodesShowTheirColoursAndEveryNodeMayBeRenamed) {
    // One row per category: the constant as declared and the literal it has to equal. The category
    // text serves only to identify a failing row.
    struct Colour {
        const char* category;
        Engine::Color color;
        Engine::Color expected;
    };
    const Colour cases[] = {
        {"math", Verrin::Gestures::MathNode::NodeColor, {0.0f, 0.48f, 0.88f, 1.0f}},
        {"misc", Verrin::Gestures::MiscNode::NodeColor, {0.41f, 0.41f, 0.41f, 1.0f}},
        {"temporal", Verrin::Gestures::TemporalNode::NodeColor, {0.84f, 0.48f, 0.78f, 1.0f}},
        {"user data", Verrin::Gestures::UserDataNode::NodeColor, {0.84f, 0.71f, 0.0f, 1.0f}},
        {"gizmo", Verrin::Gestures::GizmoNode::NodeColor, {0.89f, 0.24f, 1.0f, 1.0f}},
    };
    for (const Colour& c : cases) EXPECT_TRUE(c.color.ExactlyEquals(c.expected)) << c.category;

    // The nodes are constructed directly, with no graph or asset around them, so colour and
    // renaming are checked on the bare objects.
    HeightNode math;
    HandPoseNode user;
    DelayNode temporal;
    GreaterThanNode plain;
    EXPECT_TRUE(math.color().ExactlyEquals(Verrin::Gestures::MathNode::NodeColor));
    EXPECT_TRUE(user.color().ExactlyEquals(Verrin::Gestures::UserDataNode::NodeColor));
    EXPECT_TRUE(temporal.color().ExactlyEquals(Verrin::Gestures::TemporalNode::NodeColor));
    EXPECT_TRUE(plain.color().ExactlyEquals(Engine::Color::clear())) << "a node of no category keeps the editor's colour";
    EXPECT_TRUE(plain.isRenamable());
}

// ---- Port type adaptors ----

bool NodeNear(float a, float b) { return std::fabs(a - b) < 1e-5f; }
bool NodeNear(const Vector3& a, const Vector3& b) { return NodeNear(a.x, b.x) && NodeNear(a.y, b.y) && NodeNear(a.z, b.z); }
// A quaternion and its negation describe the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so a margin of 1e-5
// accepts rotations up to about 0.5 degrees apart.
bool NodeNear(const Quaternion& a, const Quaternion& b) { return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-5f; }
// The explicit conversion to Vector3 selects the componentwise overload; passing a and b on
// unchanged would call this same function without end.
bool NodeNear(const Position& a, const Position& b) { return NodeNear(Vector3(a), Vector3(b)); }
bool NodeNear(const Direction& a, const Direction& b) { return NodeNear(Vector3(a), Vector3(b)); }
bool NodeNear(const Pose& a, const Pose& b) { return NodeNear(a.position, b.position) && NodeNear(a.rotation, b.rotation); }
// Directions are compared by component, so length counts: (2, 0, 0) does not match (1, 0, 0).
bool NodeNear(const RayData& a, const RayData& b) { return NodeNear(a.Origin, b.Origin) && NodeNear(a.Direction, b.Direction); }
bool NodeNear(const PoseData& a, const PoseData& b) {
    return NodeNear(a.Position, b.Position) && NodeNear(a.Rotation, b.Rotation) && NodeNear(a.Velocity, b.Velocity) &&
           NodeNear(a.AngularVelocity, b.AngularVelocity) && a.LostTracking == b.LostTracking;
}

// Says where a converted value lives: inside the storage of the input's value, or anywhere else.
enum class Reads { ByReference, ByValue };

// Converts a constant through the framework's adaptor for the pair and checks the result; a result
// read by reference points into the input's own value.
template <class From, class To>
void Converts(const char* name, const From& from, const To& expected, Reads reads) {
    SCOPED_TRACE(name);
    using Verrin::Gestures::VariablePtr;
    // The lookup key is the pair of variable pointer types, not the bare value types.
    const auto* convert = Engine::Graphs::TypeAdaptors::Find(Engine::TypeId::Of<VariablePtr<From>>(),
                                                             Engine::TypeId::Of<VariablePtr<To>>());
    // A fatal assertion returns from this function only, so one absent adaptor does not keep the
    // caller from checking the remaining pairs.
    ASSERT_NE(convert, nullptr);
    // Declared as VariablePtr<From> and not as a pointer to the constant's own class, because the
    // adaptor receives the address of the pointer and its type has to match the one looked up.
    const VariablePtr<From> input = std::make_shared<Verrin::Gestures::ConstantVariable<From>>(from);
    VariablePtr<To> output;
    (*convert)(&input, &output);
    ASSERT_NE(output, nullptr);
    const UserFrame frame = UserFrame::Identity();
    // Bound as a reference on purpose: a local copy would have its own address, and each
    // conversion would then look like ByValue below.
    const To& value = output->GetValue(frame);
    EXPECT_TRUE(NodeNear(value, expected));
    const auto* begin = reinterpret_cast<const char*>(&input->GetValue(frame));
    const auto* at = reinterpret_cast<const char*>(&value);
    // Tests whether the result's address falls in the half-open byte range of the input. A member
    // at an offset, such as the Rotation of a PoseData, counts as inside just as one at the start
    // does.
    EXPECT_EQ(at >= begin && at < begin + sizeof(From), reads == Reads::ByReference);
}

TEST_F(GraphNodeTest, EveryAdaptorConvertsOnEveryEvaluation) {
    // A quarter turn about up: forward becomes +x.
    const Quaternion turn = Quaternion::AngleAxis(90.0f, Vector3::up());
    const Position at(1, 2, 3);
    // Carries velocities and a lost flag that still is built without, so a conversion that passes
    // through Pose or RayData has to be compared with still.
    const PoseData pose(at, turn, Direction(4, 5, 6), Direction(7, 8, 9), true);
    const PoseData still(at, turn);
    const Pose plain(at, turn);
    const RayData ray(at, Direction(1, 0, 0));
    const Vector3 v(1, 2, 3);
    const Vector3 right(1, 0, 0);
    const Direction x(1, 0, 0);
    const Position origin;
    using R = Reads;

    Converts("PoseData to Pose", pose, plain, R::ByValue);
    Converts("Pose to PoseData", plain, still, R::ByValue);
    Converts("PoseData to Ray", pose, ray, R::ByValue);
    // A ray has no roll, so the rotation is rebuilt from its direction alone. Looking along +x
    // gives back turn exactly because turn has no roll either.
    Converts("Ray to PoseData", ray, still, R::ByValue);
    Converts("Pose to Ray", plain, ray, R::ByValue);
    Converts("Ray to Pose", ray, plain, R::ByValue);
    Converts("PoseData to Vector3", pose, v, R::ByReference);
    Converts("Vector3 to PoseData", v, PoseData(at, Quaternion::identity()), R::ByValue);
    Converts("PoseData to Position", pose, at, R::ByReference);
    Converts("Position to PoseData", at, PoseData(at, Quaternion::identity()), R::ByValue);
    // A PoseData stores no forward vector; it has to be computed from the rotation, so the result
    // cannot point into the input as the position and rotation do.
    Converts("PoseData to Direction", pose, x, R::ByValue);
    // The source has no position, so the result sits at the origin.
    Converts("Direction to PoseData", x, PoseData(origin, turn), R::ByValue);
    Converts("PoseData to Quaternion", pose, turn, R::ByReference);
    Converts("Quaternion to PoseData", turn, PoseData(origin, turn), R::ByValue);
    Converts("Pose to Direction", plain, x, R::ByValue);
    Converts("Direction to Pose", x, Pose(Vector3::zero(), turn), R::ByValue);
    Converts("Pose to Vector3", plain, v, R::ByReference);
    Converts("Vector3 to Pose", v, Pose(v, Quaternion::identity()), R::ByValue);
    Converts("Pose to Position", plain, at, R::ByReference);
    Converts("Position to Pose", at, Pose(v, Quaternion::identity()), R::ByValue);
    Converts("Pose to Quaternion", plain, turn, R::ByReference);
    Converts("Quaternion to Pose", turn, Pose(Vector3::zero(), turn), R::ByValue);
    Converts("Quaternion to Vector3", turn, right, R::ByValue);
    // The input has length 2 and still gives the plain quarter turn: only the direction matters.
    Converts("Vector3 to Quaternion", Vector3(2, 0, 0), turn, R::ByValue);
    Converts("Quaternion to Direction", turn, x, R::ByValue);
    Converts("Direction to Quaternion", x, turn, R::ByValue);
    Converts("Vector3 to Position", v, at, R::ByReference);
    Converts("Position to Vector3", at, v, R::ByReference);
    // (1, 2, 3) comes back unnormalised, since the same stored components are read as another
    // type.
    Converts("Vector3 to Direction", v, Direction(1, 2, 3), R::ByReference);
    Converts("Direction to Vector3", Direction(1, 2, 3), v, R::ByReference);

    // Looking along nothing keeps the identity rotation.
    Converts("zero Direction to Quaternion", Direction(), Quaternion::identity(), R::ByValue);
}

// Checks which class each adaptor returns, not what it computes: the cast yields null unless the
// result is the named variable class. GetValue is not called, so the contents of the three inputs
// do not matter.
TEST_F(GraphNodeTest, PoseAndRayAdaptorsAreThePoseConversionVariables) {
    using namespace Verrin::Gestures;
    const VariablePtr<PoseData> poseData = std::make_shared<ConstantVariable<PoseData>>(PoseData::Identity());
    const VariablePtr<Pose> pose = std::make_shared<ConstantVariable<Pose>>(Pose());
    const VariablePtr<RayData> ray = std::make_shared<ConstantVariable<RayData>>(RayData());
    EXPECT_NE(std::dynamic_pointer_cast<PoseDataToPoseVariable>(VariableTypeAdaptor::ConvertPoseDataToPose(poseData)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PoseToPoseDataVariable>(VariableTypeAdaptor::ConvertPoseToPoseData(pose)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PoseDataToRayVariable>(VariableTypeAdaptor::ConvertPoseDataToRay(poseData)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<RayToPoseDataVariable>(VariableTypeAdaptor::ConvertRayToPoseData(ray)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PoseToRayVariable>(VariableTypeAdaptor::ConvertPoseToRay(pose)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<RayToPoseVariable>(VariableTypeAdaptor::ConvertRayToPose(ray)), nullptr);
}

} // namespace

} // namespace GraphNodeTests
