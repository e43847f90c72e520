// The gizmo and debug nodes: their registration, what each gizmo draws for a value of the graph (read
// from the immediate-mode draw records; nothing is drawn headless), and that they take part in a
// compile without adding to the graph's condition.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/camera/GL.h"
#include "engine/camera/RenderRecorder.h"
#include "engine/graphs/GraphAsset.h"
#include "engine/graphs/Node.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphAsset.h"
#include "packages/gestures/BehaviorGraphExtensions.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/nodes/DebugNodes.h"
#include "packages/gestures/nodes/GizmoNode.h"
#include "packages/gestures/nodes/GizmoNodes.h"
#include "packages/gestures/testing/GestureTestSupport.h"

namespace GizmoAndDebugNodeTests {

namespace {

using namespace Verrin::Gestures;
using Engine::Color;
using Engine::GLDraw;
using Engine::GLMode;
using Engine::Vector3;
using Verrin::Common::RayData;

// Compares by the distance between the points, so the tolerance covers all three axes together
// instead of each one separately.
bool GizmoNear(Vector3 a, Vector3 b, float tolerance = 1e-5f) { return (a - b).magnitude() <= tolerance; }

// Nodes are given just a frame to draw for; what they draw is found in the recorder. It gathers
// everything drawn during a test, so a test that loops over cases clears it before each one.
class GizmoNodeTest : public ::testing::Test {
protected:
    void SetUp() override { GestureTest::RegisterTestTypes(); }

    // A new moment, so that a variable computes afresh.
    const UserFrame& NextFrame() {
        // Returns the fixture's own frame, not a copy, so a reference kept from an earlier call
        // sees the later timestamp.
        frame.Timestamp += 0.01f;
        return frame;
    }
    // A copy, so the result stays as it was when the recorder is cleared or more is drawn.
    std::vector<GLDraw> Draws() const { return {recorder.draws().begin(), recorder.draws().end()}; }

    UserFrame frame = UserFrame::Identity();
    Engine::RenderRecorder recorder;
};

TEST_F(GizmoNodeTest, EachNodeIsRegisteredWithItsMenuPathTitleColourAndPorts) {
    struct Case {
        const char* storedName;
        const char* menuPath;
        const char* title;
        const char* input;
        const char* inputLabel;
        Color color;
    };
    const Case cases[] = {
        {"Verrin.Gestures.RayGizmoNode", "Gizmos/Ray Gizmo", "Ray Gizmo", "Ray", "Ray", GizmoNode::NodeColor},
        {"Verrin.Gestures.PlaneGizmoNode", "Gizmos/Plane Gizmo", "Plane Gizmo", "Plane", "Plane", GizmoNode::NodeColor},
        {"Verrin.Gestures.CircleGizmoNode", "Gizmos/Circle Gizmo", "Circle Gizmo", "CircleRay", "Circle Ray", GizmoNode::NodeColor},
        {"Verrin.Gestures.FloatDebugNode", "Debug/Debug Float", "Debug Float", "Value", "Value", Color::clear()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedName);
        const Engine::Graphs::NodeTypeInfo* type = Engine::Graphs::NodeTypes::Find(c.storedName);
        // Each case is looked up by its stored name, the name that graph files use. The lookup
        // gives null for an unknown name, so the test has to stop here before the type is read.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->menuPath, c.menuPath);
        EXPECT_EQ(type->title, c.title);
        ASSERT_EQ(type->ports.ports().size(), 1u) << "one input and no output: a drawing node feeds nothing";
        EXPECT_EQ(type->ports.ports()[0].fieldName, c.input);
        EXPECT_EQ(type->ports.ports()[0].direction, Engine::Graphs::PortDirection::Input);
        // The colour and whether a node can be renamed are asked of a node, not of its type entry,
        // so one is created through the registry as well.
        const std::unique_ptr<Engine::Graphs::Node> node = Engine::Graphs::NodeTypes::Create(c.storedName);
        EXPECT_TRUE(node->color().ExactlyEquals(c.color));
        EXPECT_TRUE(node->isRenamable());
    }
    // The circle is the case where the label differs from the field: the port is stored as
    // "CircleRay" and shown as "Circle Ray". Edges in graph files refer to the field name.
    const auto* circle = Engine::Graphs::NodeTypes::Find("Verrin.Gestures.CircleGizmoNode");
    EXPECT_EQ(circle->ports.ports()[0].options.displayName, "Circle Ray");
}

TEST_F(GizmoNodeTest, SettingsHaveTheirDefaultsAndAreStoredWithTheGraph) {
    RayGizmoNode ray;
    PlaneGizmoNode plane;
    CircleGizmoNode circle;
    EXPECT_TRUE(ray.Color.ExactlyEquals(Color(1, 0, 0, 1)));
    EXPECT_TRUE(ray.Normalize);
    EXPECT_TRUE(plane.Color.ExactlyEquals(Color(0, 1, 0, 0.75f)));
    EXPECT_EQ(plane.Scale, 3.0f);
    EXPECT_TRUE(circle.Color.ExactlyEquals(Color(0, 1, 0, 1)));

    // Each stored value differs from the default checked above: blue instead of red, false instead
    // of true, 0.5 instead of 3. A field that was skipped while reading would therefore be
    // noticed.
    auto* graph = Engine::Graphs::GraphAsset::Load(nlohmann::json::parse(R"({"nodes": [
        {"type": "Verrin.Gestures.RayGizmoNode", "guid": "ray", "fields": {"Color": [0, 0, 1, 1], "Normalize": false}},
        {"type": "Verrin.Gestures.PlaneGizmoNode", "guid": "plane", "fields": {"Scale": 0.5}}]})"),
                                                   "Gizmos", BehaviorGraphAsset::StoredTypeName);
    const auto& storedRay = static_cast<const RayGizmoNode&>(*graph->FindNode("ray"));
    EXPECT_TRUE(storedRay.Color.ExactlyEquals(Color(0, 0, 1, 1)));
    EXPECT_FALSE(storedRay.Normalize);
    EXPECT_EQ(static_cast<const PlaneGizmoNode&>(*graph->FindNode("plane")).Scale, 0.5f);
    // Saving keeps the nodes in the order of the text, so index 0 is the ray and index 1 the
    // plane.
    const nlohmann::json saved = graph->Save();
    EXPECT_EQ(saved["nodes"][0]["fields"]["Normalize"], false);
    EXPECT_EQ(saved["nodes"][1]["fields"]["Scale"], 0.5f);
    Engine::Object::DestroyImmediate(graph);
}

TEST_F(GizmoNodeTest, AnEmptyInputDrawsNothing) {
    RayGizmoNode ray;
    PlaneGizmoNode plane;
    CircleGizmoNode circle;
    // None of the three has had its input set, so Draw must cope with an empty variable. Calling
    // through the base class is also how all gizmos can be drawn alike.
    for (GizmoNode* node : std::vector<GizmoNode*>{&ray, &plane, &circle}) node->Draw(NextFrame());
    EXPECT_TRUE(recorder.draws().empty());
}

TEST_F(GizmoNodeTest, TheRayIsOneLineNormalisedToHalfAMetreOrAtItsOwnLength) {
    struct Case {
        const char* name;
        RayData ray;
        bool normalize;
        Vector3 end;
    };
    // When normalised, the end is the origin plus half the unit direction: (3, 0, 4) has length 5
    // and becomes (0.3, 0, 0.4). Otherwise the direction is added as it is, even when shorter than
    // half a metre. A zero direction stays zero, so the line is still drawn but has both ends at
    // the origin.
    const Case cases[] = {
        {"normalised", {Vector3(1, 2, 3), Vector3(0, 4, 0)}, true, Vector3(1, 2.5f, 3)},
        {"normalised, slanted", {Vector3(0, 0, 0), Vector3(3, 0, 4)}, true, Vector3(0.3f, 0, 0.4f)},
        {"own length", {Vector3(1, 0, 0), Vector3(0, 3, 4)}, false, Vector3(1, 3, 4)},
        {"own length, short", {Vector3(1, 0, 0), Vector3(0.1f, 0, 0)}, false, Vector3(1.1f, 0, 0)},
        {"zero direction", {Vector3(1, 1, 1), Vector3(0, 0, 0)}, true, Vector3(1, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the single draw expected below would be counted together with those of the
        // earlier cases.
        recorder.Clear();
        RayGizmoNode node;
        node.Normalize = c.normalize;
        node.Color = Color(0.2f, 0.4f, 0.6f, 0.8f);
        node.Ray = Variable::Create(c.ray);
        node.Draw(NextFrame());
        const std::vector<GLDraw> draws = Draws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].mode, GLMode::Lines);
        ASSERT_EQ(draws[0].vertices.size(), 2u);
        EXPECT_TRUE(GizmoNear(draws[0].vertices[0].position, c.ray.Origin));
        EXPECT_TRUE(GizmoNear(draws[0].vertices[1].position, c.end));
        for (const auto& vertex : draws[0].vertices) EXPECT_TRUE(vertex.color.ExactlyEquals(node.Color));
    }
}

TEST_F(GizmoNodeTest, ThePlaneIsASquareAboutItsPointNearestTheOriginAndARedNormal) {
    PlaneGizmoNode node;
    // The point of a plane nearest the origin is its normal times minus its distance. Here that is
    // (0, 0, 1) * 2 = (0, 0, 2), the centre of the square and the start of the normal.
    node.Plane = Variable::Create(Engine::Plane(Vector3(0, 0, 1), -2.0f));
    node.Draw(NextFrame());
    std::vector<GLDraw> draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].mode, GLMode::Quads);
    ASSERT_EQ(draws[0].vertices.size(), 4u);
    // Looking along +z with world up is no turn at all: the corners are the offsets themselves.
    const Vector3 corners[] = {{-3, -3, 2}, {-3, 3, 2}, {3, 3, 2}, {3, -3, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(GizmoNear(draws[0].vertices[i].position, corners[i])) << i;
        EXPECT_TRUE(draws[0].vertices[i].color.ExactlyEquals(Color(0, 1, 0, 0.75f)));
    }
    EXPECT_EQ(draws[1].mode, GLMode::Lines);
    ASSERT_EQ(draws[1].vertices.size(), 2u);
    EXPECT_TRUE(GizmoNear(draws[1].vertices[0].position, Vector3(0, 0, 2)));
    // The normal is drawn 1 m long from the centre, from z = 2 to z = 3, whatever the scale of the
    // square.
    EXPECT_TRUE(GizmoNear(draws[1].vertices[1].position, Vector3(0, 0, 3)));
    EXPECT_TRUE(draws[1].vertices[0].color.ExactlyEquals(Color(1, 0, 0, 1)));
}

TEST_F(GizmoNodeTest, ATurnedPlaneKeepsItsSquareInThePlane) {
    struct Case {
        const char* name;
        Vector3 normal;
        float distance;
    };
    // These cases leave open how the square is rolled about its normal and check what holds for
    // any roll: each corner lies in the plane, at the right distance from the centre and from its
    // neighbour.
    const Case cases[] = {
        {"facing x", Vector3(1, 0, 0), 1.0f},
        {"slanted", Vector3(1, 1, -1), -0.5f},
        {"facing up", Vector3(0, 1, 0), 2.0f}, // along world up: the look rotation has no up of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.Clear();
        PlaneGizmoNode node;
        node.Scale = 0.5f;
        const Engine::Plane plane(c.normal, c.distance);
        node.Plane = Variable::Create(plane);
        node.Draw(NextFrame());
        const std::vector<GLDraw> draws = Draws();
        ASSERT_EQ(draws.size(), 2u);
        // Uses the plane's own normal and not the one from the case, because the formula needs
        // unit length. With (1, 1, -1) taken as it stands and a distance of -0.5, the point would
        // be (0.5, 0.5, -0.5), which is 1.5 - 0.5 = 1 off instead of 0.
        const Vector3 centre = plane.normal() * -c.distance;
        EXPECT_NEAR(plane.GetDistanceToPoint(centre), 0.0f, 1e-5f);
        ASSERT_EQ(draws[0].vertices.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const Vector3 corner = draws[0].vertices[i].position;
            EXPECT_NEAR(plane.GetDistanceToPoint(corner), 0.0f, 1e-5f) << i;
            // Half the diagonal of a square with side 1 is 0.5 * sqrt(2), about 0.707. Four equal
            // sides alone would also allow a rhombus; corners equally far from the centre rule
            // that out.
            EXPECT_NEAR((corner - centre).magnitude(), 0.5f * std::sqrt(2.0f), 1e-5f) << i;
            // The remainder leads from the last corner back to the first, so the fourth side is
            // measured too.
            const Vector3 next = draws[0].vertices[(i + 1) % 4].position;
            EXPECT_NEAR((next - corner).magnitude(), 1.0f, 1e-5f) << "a side is twice the scale";
        }
        EXPECT_TRUE(GizmoNear(draws[1].vertices[1].position, centre + plane.normal()));
    }
}

TEST_F(GizmoNodeTest, ACircleRayOfZeroLengthDrawsNothing) {
    CircleGizmoNode node;
    // The direction gives both the circle's axis and its radius, so a zero vector leaves neither.
    // This differs from the ray gizmo, which still draws its line for a zero direction.
    node.CircleRay = Variable::Create(RayData(Vector3(1, 2, 3), Vector3(0, 0, 0)));
    node.Draw(NextFrame());
    EXPECT_TRUE(recorder.draws().empty());
}

TEST_F(GizmoNodeTest, TheCircleIsAClosedStripAboutTheOriginAtRightAnglesToTheRay) {
    struct Case {
        const char* name;
        RayData ray;
    };
    // The length of the direction is the radius: (0.3, -0.4, 1.2) gives the root of 0.09 + 0.16 +
    // 1.44 = 1.69, which is 1.3. The last case points along world up, where a look rotation gets
    // no help from its up vector.
    const Case cases[] = {
        {"along z, radius 0.1", {Vector3(0.5f, 1, -2), Vector3(0, 0, 0.1f)}},
        {"slanted", {Vector3(0, 1.2f, 0.3f), Vector3(0.3f, -0.4f, 1.2f)}},
        {"along world up", {Vector3(0, 1, 0), Vector3(0, 0.25f, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.Clear();
        CircleGizmoNode node;
        node.CircleRay = Variable::Create(c.ray);
        node.Draw(NextFrame());
        const std::vector<GLDraw> draws = Draws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].mode, GLMode::LineStrip);
        const std::vector<Engine::GLVertex>& points = draws[0].vertices;
        // 32 steps of 360 / 32 = 11.25 degrees need 33 points, as the last repeats the first to
        // close the strip. The test stops here on any other count, since points are read by fixed
        // index below.
        ASSERT_EQ(points.size(), 33u);
        const Vector3 centre = c.ray.Origin;
        const Vector3 axis = Vector3(c.ray.Direction).normalized();
        const float radius = Vector3(c.ray.Direction).magnitude();
        EXPECT_TRUE(GizmoNear(points.front().position, points.back().position)) << "the last point closes the circle";
        // Exact float comparison works because the case was written with the same literals. Where
        // the strip starts is checked for this direction alone; for the others it depends on how
        // the look rotation rolls. Point 8 is a quarter of the way round, as 8 * 11.25 = 90.
        if (c.ray.Direction == Verrin::Common::Direction(0, 0, 0.1f)) {
            // No turn: the strip starts on +x and passes +y a quarter of the way round.
            EXPECT_TRUE(GizmoNear(points[0].position, centre + Vector3(0.1f, 0, 0)));
            EXPECT_TRUE(GizmoNear(points[8].position, centre + Vector3(0, 0.1f, 0)));
        }
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vector3 offset = points[i].position - centre;
            EXPECT_NEAR(offset.magnitude(), radius, 1e-5f) << i;
            // A zero dot product puts the point in the plane through the centre at right angles to
            // the ray. Together with the constant distance this makes it a point of the circle.
            EXPECT_NEAR(Vector3::Dot(offset, axis), 0.0f, 1e-5f) << i;
            EXPECT_TRUE(points[i].color.ExactlyEquals(Color(0, 1, 0, 1)));
            if (i > 0) {
                EXPECT_NEAR(Vector3::Angle(points[i - 1].position - centre, offset), 11.25f, 0.01f) << i;
            }
        }
    }
}

TEST_F(GizmoNodeTest, GizmoAndDebugNodesAreFilledByTheCompileAndAddNothingToTheCondition) {
    // The gizmo gets its input through an edge and the debug node through a typed-in value, so
    // both ways of filling an input are covered. The one stacked condition asks whether 0 is
    // greater than 1 and so cannot hold.
    auto* asset = dynamic_cast<BehaviorGraphAsset*>(Engine::Graphs::GraphAsset::Load(nlohmann::json::parse(R"({
      "nodes": [
        {"type": "GestureTest.HandPose", "guid": "pose", "serializedVariables": [
          {"type": "Verrin.Gestures.SerializedHandVariable", "fieldName": "Hand", "value": "Right"}]},
        {"type": "Verrin.Gestures.RayGizmoNode", "guid": "gizmo", "fields": {"Normalize": false}},
        {"type": "Verrin.Gestures.FloatDebugNode", "guid": "debug", "serializedVariables": [
          {"type": "Verrin.Gestures.SerializedFloatVariable", "fieldName": "Value", "value": 0.25}]},
        {"type": "GestureTest.GreaterThan", "guid": "never", "serializedVariables": [
          {"type": "Verrin.Gestures.SerializedFloatVariable", "fieldName": "A", "value": 0},
          {"type": "Verrin.Gestures.SerializedFloatVariable", "fieldName": "B", "value": 1}]}
      ],
      "edges": [{"outputNode": "pose", "outputPort": "Pose", "inputNode": "gizmo", "inputPort": "Ray"}],
      "stackNodes": [{"type": "Verrin.Gestures.ConditionsStack", "nodes": ["never"]}]
    })"), "Gizmos", BehaviorGraphAsset::StoredTypeName));
    ASSERT_NE(asset, nullptr);
    // The graph is evaluated directly and not through an instance, so the nodes that get filled
    // are those of this asset and can be looked up in it afterwards.
    auto* graph = new BehaviorGraph("Gizmos");
    graph->SetGraphAsset(asset);
    GestureTest::ScriptedUserHistory history;
    history.frame.LocalRight.Position = Vector3(0.2f, 1.1f, 0.4f);
    history.frame.LocalRight.Rotation = Engine::Quaternion::Euler(0, 90, 0);
    // The first evaluation is also what compiles the graph, so it has to come before the inputs
    // are examined. With no condition at all the graph would be detected; false therefore shows
    // that the stacked one was used and that the two drawing nodes did not replace it.
    EXPECT_FALSE(BehaviorGraphExtensions::Evaluate(*graph, history)) << "only the stacked condition decides";

    auto& gizmo = static_cast<RayGizmoNode&>(*asset->FindNode("gizmo"));
    auto& debug = static_cast<FloatDebugNode&>(*asset->FindNode("debug"));
    // Both inputs are used further down, so the test stops here if the compile left either of them
    // empty.
    ASSERT_TRUE(gizmo.Ray) << "the edge filled the gizmo through the pose-to-ray adaptor";
    ASSERT_TRUE(debug.Value);
    EXPECT_FLOAT_EQ(debug.Value->GetValue(history.frame), 0.25f);
    EXPECT_TRUE(recorder.draws().empty()) << "a compile draws nothing";

    gizmo.Draw(history.frame);
    const std::vector<GLDraw> draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(GizmoNear(draws[0].vertices[0].position, Vector3(0.2f, 1.1f, 0.4f)));
    // A turn of 90 degrees about y takes forward from +z to +x. With Normalize off the ray keeps
    // its length of 1, so it ends at 0.2 + 1 = 1.2; normalised to half a metre it would end at
    // 0.7.
    EXPECT_TRUE(GizmoNear(draws[0].vertices[1].position, Vector3(1.2f, 1.1f, 0.4f))) << "the hand's forward, turned to +x";
    // Left until last because gizmo and debug refer to nodes inside the graph's asset.
    Engine::Object::DestroyImmediate(graph);
}

} // namespace

} // namespace GizmoAndDebugNodeTests
