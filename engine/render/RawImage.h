#pragma once
// A UI image that shows a texture tinted by its colour. Nothing is drawn; the colour is the state.
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class RawImage : public Behaviour {
public:
    Color color() const noexcept { return _color; }
    void SetColor(Color value) noexcept { _color = value; }

private:
    Color _color = Color(1, 1, 1, 1);
};

} // namespace Engine
