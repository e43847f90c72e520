#pragma once
// A line through a list of points, in world space or in the space of the object's transform, with widths
// and colours from start to end. Its boxes enclose the points, grown by the widest width of the line.
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
public:
    LineRenderer();
    LineRenderer(const LineRenderer& other) = default;

    // Points -------------------------------------------------------------------------------------------
    int positionCount() const noexcept { return static_cast<int>(_positions.size()); }
    // Growing adds points at the origin; shrinking drops the last ones. Negative: ArgumentOutOfRangeException.
    void SetPositionCount(int count);
    // The line becomes exactly these points (the count follows).
    void SetPositions(std::span<const Vector3> positions);
    void SetPositions(const std::vector<Vector3>& positions) { SetPositions(std::span<const Vector3>(positions)); }
    const std::vector<Vector3>& GetPositions() const noexcept { return _positions; }
    // ArgumentOutOfRangeException for an index outside 0..positionCount-1.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;

    // True (the default): the points are world positions; false: they are in the transform's space.
    bool useWorldSpace() const noexcept { return _useWorldSpace; }
    void SetUseWorldSpace(bool value) noexcept { _useWorldSpace = value; }
    bool loop() const noexcept { return _loop; }
    void SetLoop(bool value) noexcept { _loop = value; }

    // Widths (world units) are multiplied by widthMultiplier.
    float startWidth() const noexcept { return _startWidth; }
    void SetStartWidth(float width) noexcept { _startWidth = width; }
    float endWidth() const noexcept { return _endWidth; }
    void SetEndWidth(float width) noexcept { _endWidth = width; }
    float widthMultiplier() const noexcept { return _widthMultiplier; }
    void SetWidthMultiplier(float multiplier) noexcept { _widthMultiplier = multiplier; }
    Color startColor() const noexcept { return _startColor; }
    void SetStartColor(Color color) noexcept { _startColor = color; }
    Color endColor() const noexcept { return _endColor; }
    void SetEndColor(Color color) noexcept { _endColor = color; }

    // Boxes around the points in world space and in the transform's space; without points, a zero box at
    // the object's origin.
    Bounds bounds() const override;
    Bounds localBounds() const override;

private:
    void CheckIndex(int index) const;
    // The box around the points mapped through `toSpace`, grown by the widest width.
    Bounds PointBounds(const Matrix4x4& toSpace, Vector3 emptyCenter) const;

    std::vector<Vector3> _positions;
    bool _useWorldSpace = true;
    bool _loop = false;
    float _startWidth = 1.0f;
    float _endWidth = 1.0f;
    float _widthMultiplier = 1.0f;
    Color _startColor = Color::white();
    Color _endColor = Color::white();
};

} // namespace Engine
