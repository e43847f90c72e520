#pragma once
// The eye-occlusion vignette drawn in front of the camera. ClosedAmount 0 is open; larger values close
// the view further. One value for the run, kept in the engine's state; main thread only.
#include "engine/math/Color.h"

namespace Verrin::Rendering {

class EyeVignette {
public:
    static float ClosedAmount() noexcept;
    static void SetClosedAmount(float value) noexcept;
    static Engine::Color Color() noexcept;
    static void SetColor(Engine::Color value) noexcept;

    // Back to open and black.
    static void Reset() noexcept;
};

} // namespace Verrin::Rendering
