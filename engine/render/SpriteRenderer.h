#pragma once
// A flat sprite of `size` (metres, in its object's x-y plane) tinted by `color`. Nothing is drawn.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

namespace Engine {

class SpriteRenderer : public Renderer {
public:
    Color color() const noexcept { return _color; }
    void SetColor(Color value) noexcept { _color = value; }
    Vector2 size() const noexcept { return _size; }
    void SetSize(Vector2 value) noexcept { _size = value; }

    Bounds localBounds() const override { return Bounds(Vector3::zero(), Vector3(_size.x, _size.y, 0.0f)); }

private:
    Color _color = Color(1, 1, 1, 1);
    Vector2 _size = Vector2(1, 1);
};

} // namespace Engine
