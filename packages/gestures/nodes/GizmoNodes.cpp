/*
 * Draws rays, planes and circles with GL calls, each from the value its input variable gives for
 * the frame. Every Draw returns before touching GL when its input is empty, and closes each Begin
 * with an End before opening the next.
 */
#include "packages/gestures/nodes/GizmoNodes.h"

#include "engine/camera/GL.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Verrin::Gestures {

using Engine::GL;
using Engine::GLMode;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Graphs::PortTable;

namespace {

void Line(Vector3 from, Vector3 to, const Engine::Color& color) {
    GL::Begin(GLMode::Lines);
    GL::Color(color);
    GL::Vertex(from);
    GL::Vertex(to);
    GL::End();
}

} // namespace

void RayGizmoNode::DeclarePorts(PortTable& ports) {
    ports.Input("Ray", &RayGizmoNode::Ray)
        .Field("Color", &RayGizmoNode::Color)
        .Field("Normalize", &RayGizmoNode::Normalize);
}

void RayGizmoNode::Draw(const UserFrame& frame) {
    if (!Ray) return;
    const Common::RayData& ray = Ray->GetValue(frame);
    const Vector3 origin = ray.Origin;
    Vector3 direction = ray.Direction;
    // Without Normalize the line is as long as the direction itself: (0, 0, 4) draws 4 units. With
    // it the length is NormalizedLength for any nonzero direction.
    if (Normalize) direction = direction.normalized() * NormalizedLength;
    Line(origin, origin + direction, Color);
}

void PlaneGizmoNode::DeclarePorts(PortTable& ports) {
    ports.Input("Plane", &PlaneGizmoNode::Plane)
        .Field("Color", &PlaneGizmoNode::Color)
        .Field("Scale", &PlaneGizmoNode::Scale);
}

void PlaneGizmoNode::Draw(const UserFrame& frame) {
    if (!Plane) return;
    const Engine::Plane& plane = Plane->GetValue(frame);
    const Vector3 normal = plane.normal();
    // A normal of (0, 1, 0) with distance -2 puts the centre at (0, 2, 0).
    const Vector3 centre = normal * -plane.distance();
    // Turns local z onto the normal, so the corners below, all with z = 0, lie in the plane.
    const Quaternion rotation = Quaternion::LookRotation(normal, Vector3::up());
    const float s = Scale;
    GL::Begin(GLMode::Quads);
    GL::Color(Color);
    // The corners run round the edge, as a quad needs; the square's side is 2 * s.
    GL::Vertex(centre + rotation * Vector3(-s, -s, 0));
    GL::Vertex(centre + rotation * Vector3(-s, s, 0));
    GL::Vertex(centre + rotation * Vector3(s, s, 0));
    GL::Vertex(centre + rotation * Vector3(s, -s, 0));
    GL::End();
    // Line opens its own Begin, so it has to follow the End of the quad.
    Line(centre, centre + normal, NormalColor);
}

void CircleGizmoNode::DeclarePorts(PortTable& ports) {
    ports.Input("CircleRay", &CircleGizmoNode::CircleRay, {.displayName = "Circle Ray"}).Field("Color", &CircleGizmoNode::Color);
}

void CircleGizmoNode::Draw(const UserFrame& frame) {
    if (!CircleRay) return;
    const Common::RayData& ray = CircleRay->GetValue(frame);
    const Vector3 centre = ray.Origin;
    const Vector3 axis = ray.Direction;
    // The ray's direction carries both axis and size: (0, 3, 0) gives a level circle of radius 3.
    const float radius = axis.magnitude();
    // A zero direction has no axis to orient the circle by.
    if (radius == 0) return;
    const Quaternion rotation = Quaternion::LookRotation(axis.normalized(), Vector3::up());
    constexpr float step = 360.0f / Segments;
    GL::Begin(GLMode::LineStrip);
    GL::Color(Color);
    // The bound is inclusive: the last point, at 360 degrees, falls on the first and closes the
    // strip. Each point is spun about local z first, then tilted onto the axis.
    for (int i = 0; i <= Segments; ++i)
        GL::Vertex(centre + (rotation * Quaternion::AngleAxis(static_cast<float>(i) * step, Vector3::forward())) *
                                Vector3(radius, 0, 0));
    GL::End();
}

} // namespace Verrin::Gestures
