#pragma once
// The eye-occlusion vignette drawn in front of the camera. ClosedAmount 0 is open; larger values close
// the view further. Process-wide, main thread only.
#include "engine/math/Color.h"

namespace Verrin::Rendering {

class EyeVignette {
public:
    static float ClosedAmount() noexcept { return _closedAmount; }
    static void SetClosedAmount(float value) noexcept { _closedAmount = value; }
    static Engine::Color Color() noexcept { return _color; }
    static void SetColor(Engine::Color value) noexcept { _color = value; }

    static void Reset() noexcept {
        _closedAmount = 0.0f;
        _color = Engine::Color(0, 0, 0, 1);
    }

private:
    static inline float _closedAmount = 0.0f;
    static inline Engine::Color _color = Engine::Color(0, 0, 0, 1);
};

} // namespace Verrin::Rendering
