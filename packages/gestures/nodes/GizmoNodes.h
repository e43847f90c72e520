#pragma once
// Gesture-graph nodes that draw a value of the graph for one frame ("Gizmos/..."): a ray, a plane and
// a circle. Their settings are stored under "fields". See
// GizmoNode for when they draw.
#include "engine/graphs/Port.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/nodes/GizmoNode.h"

namespace Verrin::Gestures {

// One line from the ray's origin to origin + direction. With Normalize the direction is drawn 0.5
// long (a zero direction draws a line of no length).
class RayGizmoNode final : public GizmoNode {
public:
    static constexpr const char* MenuPath = "Gizmos/Ray Gizmo";
    static constexpr const char* Title = "Ray Gizmo";
    static constexpr float NormalizedLength = 0.5f;

    Engine::Color Color{1, 0, 0, 1};
    bool Normalize = true;
    VariablePtr<Common::RayData> Ray;

    static void DeclarePorts(Engine::Graphs::PortTable& ports);
    void Draw(const UserFrame& frame) override;
};

// A filled square of half-width Scale in Color, centred on the plane's point nearest the origin
// (-d n) and turned to look along the normal n with world up, then a red line from that centre to
// centre + n.
class PlaneGizmoNode final : public GizmoNode {
public:
    static constexpr const char* MenuPath = "Gizmos/Plane Gizmo";
    static constexpr const char* Title = "Plane Gizmo";
    static constexpr Engine::Color NormalColor{1, 0, 0, 1};

    Engine::Color Color{0, 1, 0, 0.75f};
    float Scale = 3;
    VariablePtr<Engine::Plane> Plane;

    static void DeclarePorts(Engine::Graphs::PortTable& ports);
    void Draw(const UserFrame& frame) override;
};

// The circle a ray describes (labelled "Circle Ray"): centred on its origin, at right angles to its
// direction, its radius the direction's length; a closed line strip of Segments + 1 points, the last
// on the first. A ray of zero length draws nothing.
class CircleGizmoNode final : public GizmoNode {
public:
    static constexpr const char* MenuPath = "Gizmos/Circle Gizmo";
    static constexpr const char* Title = "Circle Gizmo";
    static constexpr int Segments = 32;

    Engine::Color Color{0, 1, 0, 1};
    VariablePtr<Common::RayData> CircleRay;

    static void DeclarePorts(Engine::Graphs::PortTable& ports);
    void Draw(const UserFrame& frame) override;
};

} // namespace Verrin::Gestures
