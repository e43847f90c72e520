#pragma once
// Gesture-graph nodes that make values or read the graph's own state: a plane through a point, a
// plain pose, a ray, how closely the hand's finger curls resemble a hand shape, and whether the graph
// was detected on its last evaluation. Each builds its output once per compile over its input
// variables; the output computes on every evaluation, reading the inputs on the same frame in field
// order (each copied before the next). An input left empty fails with NullReferenceException when
// first evaluated.
#include "engine/core/Handle.h"
#include "engine/graphs/Port.h"
#include "engine/math/Plane.h"
#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/HandGestureSO.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/MiscNode.h"
#include "packages/input/hand-tracking/FingerCurls.h"

namespace Verrin::Gestures {

class BehaviorGraphAsset;

// The plane through Position whose normal is Normal at unit length; a Normal of length 0.00001 or less
// gives the zero normal and distance 0, a plane that every point lies on. Cached per frame timestamp.
class PlaneVariableNode final : public MiscNode {
public:
    static constexpr const char* MenuPath = "Misc/Plane";
    static constexpr const char* Title = "Plane";
    VariablePtr<Engine::Vector3> Position, Normal;
    VariablePtr<Engine::Plane> Plane;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// The plain pose of Position and Rotation.
class PoseVariableNode final : public MiscNode {
public:
    static constexpr const char* MenuPath = "Misc/Pose";
    static constexpr const char* Title = "Pose";
    VariablePtr<Engine::Vector3> Position;
    VariablePtr<Engine::Quaternion> Rotation;
    VariablePtr<Engine::Pose> Pose;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// The ray from Position along Direction (kept at its own length). Cached per frame timestamp.
class RayVariableNode final : public MiscNode {
public:
    static constexpr const char* MenuPath = "Misc/Ray";
    static constexpr const char* Title = "Ray";
    VariablePtr<Common::Position> Position;
    VariablePtr<Common::Direction> Direction;
    VariablePtr<Common::RayData> Ray;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// HandGesture's resemblance of the curls (labelled "Finger Curls"): 1 when every enabled finger lies in
// its range, not a number for a shape with no finger enabled.
//
// HandGesture is the hand-shape data asset, stored under "fields" as the key it is registered under
// (AssetRegistry), null for none: a key that names no loaded hand shape fails the graph's load, and a
// shape that is not registered cannot be saved (InvalidOperationException). The shape in force at the
// compile is used; evaluating without one, or after it was destroyed, fails with
// NullReferenceException.
class HandGestureResemblanceVariableNode final : public MiscNode {
public:
    static constexpr const char* MenuPath = "Misc/Hand Gesture Resemblance";
    static constexpr const char* Title = "Hand Gesture Resemblance";
    Engine::Handle<HandGestureSO> HandGesture;
    VariablePtr<Input::FingerCurls> FingerCurls;
    VariablePtr<float> Resemblance;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// 1 while the graph that holds the node was detected on its latest evaluation, else 0 (labelled "Is
// Detected"). Read while the graph's condition is being evaluated, it tells the previous result, so a
// gesture once detected can be held by looser conditions; it is 0 before the first evaluation, in a
// graph that is not a gesture graph and once the graph is gone. Each clone's node reads its own clone.
class IsDetectedVariableNode final : public MiscNode {
public:
    static constexpr const char* MenuPath = "Misc/Is Detected";
    static constexpr const char* Title = "Is Detected";
    VariablePtr<float> IsDetected;
    static void DeclarePorts(Engine::Graphs::PortTable& ports);

protected:
    void Process() override;
};

// The stored form of a hand shape reference (a registered asset's key, or null).
void to_json(nlohmann::json& json, const Engine::Handle<HandGestureSO>& gesture);
void from_json(const nlohmann::json& json, Engine::Handle<HandGestureSO>& gesture);

} // namespace Verrin::Gestures
