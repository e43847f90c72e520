/*
 * Edits a line's point list and computes the boxes around it. Both box queries go through
 * PointBounds and differ in the matrix: points are mapped only when they are stored in the other
 * space than the one asked for. Access to a single point is checked by CheckIndex, while
 * SetPositions replaces the whole list.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"

namespace Engine {

LineRenderer::LineRenderer() {
    // The static local runs the registration once, at the first construction.
    static const bool registered = (ComponentTypes::Register<LineRenderer>(), true);
    (void)registered;
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) throw ArgumentOutOfRangeException("count", "The position count cannot be negative.");
    _positions.resize(static_cast<std::size_t>(count), Vector3::zero());
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    _positions.assign(positions.begin(), positions.end());
}

void LineRenderer::CheckIndex(int index) const {
    if (index < 0 || index >= positionCount())
        throw ArgumentOutOfRangeException("index", "Position index " + std::to_string(index) +
                                                       " is out of range (position count " +
                                                       std::to_string(positionCount()) + ").");
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    CheckIndex(index);
    _positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    CheckIndex(index);
    return _positions[static_cast<std::size_t>(index)];
}

// Widths count by magnitude, so a negative width or multiplier still grows the box: widths 1 and
// -3 with multiplier 2 pass 6 to Expand. The growth comes after the mapping, so the matrix does
// not scale it.
Bounds LineRenderer::PointBounds(const Matrix4x4& toSpace, Vector3 emptyCenter) const {
    if (_positions.empty()) return Bounds(emptyCenter, Vector3::zero());
    // Starting from the first mapped point keeps the origin out of the box.
    Bounds box(toSpace.MultiplyPoint3x4(_positions.front()), Vector3::zero());
    for (const Vector3& p : _positions) box.Encapsulate(toSpace.MultiplyPoint3x4(p));
    box.Expand(Mathf::Max(std::fabs(_startWidth), std::fabs(_endWidth)) * std::fabs(_widthMultiplier));
    return box;
}

Bounds LineRenderer::bounds() const {
    const Transform& t = transform();
    return PointBounds(_useWorldSpace ? Matrix4x4::identity() : t.localToWorldMatrix(), t.position());
}

Bounds LineRenderer::localBounds() const {
    return PointBounds(_useWorldSpace ? transform().worldToLocalMatrix() : Matrix4x4::identity(), Vector3::zero());
}

} // namespace Engine
