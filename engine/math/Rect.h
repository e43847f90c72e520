/*
 * Stores one corner and a signed size, and derives edges, centre and tests from those four floats.
 * The stored corner need not be the smallest one: xMin() to yMax() sort the two edges of an axis,
 * while the edge setters, the default Contains and Overlaps, and the normalised mappings use the
 * stored values as they are. Writes neither check nor reorder anything, so code that needs ordered
 * edges must read them through the sorting getters.
 */
#pragma once
// 2D rectangle from a corner (x, y) and a size. Contains is half-open: the min edges are
// inside, the max edges outside. A negative width or height is allowed and kept.
#include <cstdio>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Rect {
public:
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : _x(x), _y(y), _width(width), _height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : _x(position.x), _y(position.y), _width(size.x), _height(size.y) {}

    static constexpr Rect zero() { return {}; }
    // Swapped arguments are not sorted: xmin 5 and xmax 2 give corner 5 and width -3.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float x() const { return _x; }
    void SetX(float v) { _x = v; }
    constexpr float y() const { return _y; }
    void SetY(float v) { _y = v; }
    constexpr float width() const { return _width; }
    void SetWidth(float v) { _width = v; }
    constexpr float height() const { return _height; }
    void SetHeight(float v) { _height = v; }

    constexpr Vector2 position() const { return {_x, _y}; }
    void SetPosition(Vector2 p) { _x = p.x; _y = p.y; }
    constexpr Vector2 size() const { return {_width, _height}; }
    void SetSize(Vector2 s) { _width = s.x; _height = s.y; }
    constexpr Vector2 center() const { return {_x + _width / 2.0f, _y + _height / 2.0f}; }
    // Reads the current size, so when both change, set the size first; SetSize keeps the corner
    // and thereby moves the centre.
    void SetCenter(Vector2 c) { _x = c.x - _width / 2.0f; _y = c.y - _height / 2.0f; }

    // With _x 5 and _width -3 the edges lie at 5 and 2, so this returns 2, not the stored corner.
    constexpr float xMin() const { return Mathf::Min(_x, _x + _width); }
    constexpr float xMax() const { return Mathf::Max(_x, _x + _width); }
    constexpr float yMin() const { return Mathf::Min(_y, _y + _height); }
    constexpr float yMax() const { return Mathf::Max(_y, _y + _height); }
    // Moving one edge keeps the opposite edge where it is.
    void SetXMin(float v) { const float oldMax = _x + _width; _x = v; _width = oldMax - _x; }
    // Measured from the stored corner: with _x 2, a v of 9 gives width 7, and a v of 1 gives width
    // -1.
    void SetXMax(float v) { _width = v - _x; }
    void SetYMin(float v) { const float oldMax = _y + _height; _y = v; _height = oldMax - _y; }
    void SetYMax(float v) { _height = v - _y; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    void SetMin(Vector2 v) { SetXMin(v.x); SetYMin(v.y); }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    void SetMax(Vector2 v) { SetXMax(v.x); SetYMax(v.y); }

    void Set(float x, float y, float width, float height) { *this = Rect(x, y, width, height); }

    // With a negative size only allowInverse lets the flipped rectangle contain points.
    constexpr bool Contains(Vector2 point, bool allowInverse = false) const {
        if (!allowInverse) {
            // A negative width leaves no x that passes both tests, and a zero width fails the
            // strict one, so such a rectangle contains nothing.
            return point.x >= _x && point.x < _x + _width && point.y >= _y && point.y < _y + _height;
        }
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    constexpr bool Overlaps(const Rect& other, bool allowInverse = false) const {
        Rect a = *this, b = other;
        if (allowInverse) {
            a = MinMaxRect(a.xMin(), a.yMin(), a.xMax(), a.yMax());
            b = MinMaxRect(b.xMin(), b.yMin(), b.xMax(), b.yMax());
        }
        // The comparisons are strict, so rectangles that merely share an edge do not overlap: x
        // spans 0..2 and 2..4 fail on 2 < 2.
        return b._x + b._width > a._x && b._x < a._x + a._width && b._y + b._height > a._y && b._y < a._y + a._height;
    }

    // Normalised (0..1 each, clamped) coordinates to a point inside the rectangle and back.
    static constexpr Vector2 NormalizedToPoint(const Rect& r, Vector2 normalizedCoordinates) {
        // Coordinate 0 is the stored corner and 1 the edge opposite it, so with a negative width x
        // falls as the coordinate grows.
        return {Mathf::Lerp(r._x, r._x + r._width, normalizedCoordinates.x),
                Mathf::Lerp(r._y, r._y + r._height, normalizedCoordinates.y)};
    }
    static constexpr Vector2 PointToNormalized(const Rect& r, Vector2 point) {
        return {Mathf::InverseLerp(r._x, r._x + r._width, point.x), Mathf::InverseLerp(r._y, r._y + r._height, point.y)};
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        // Exact, unlike Vector2's operator==; the same area stored from another corner compares
        // unequal.
        return a._x == b._x && a._y == b._y && a._width == b._width && a._height == b._height;
    }

    std::string ToString() const {
        char buf[128];
        std::snprintf(buf, sizeof buf, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", _x, _y, _width, _height);
        return buf;
    }

private:
    float _x = 0.0f;
    float _y = 0.0f;
    float _width = 0.0f;
    float _height = 0.0f;
};

} // namespace Engine
