#pragma once
// The scene's render settings that game code reads and tweens: linear fog distances and colour.
// Process-wide; Reset puts the defaults back (tests, Application::Reset callers).
#include "engine/math/Color.h"

namespace Engine {

class RenderSettings {
public:
    static bool fog() noexcept { return _fog; }
    static void SetFog(bool value) noexcept { _fog = value; }
    static float fogStartDistance() noexcept { return _fogStartDistance; }
    static void SetFogStartDistance(float value) noexcept { _fogStartDistance = value; }
    static float fogEndDistance() noexcept { return _fogEndDistance; }
    static void SetFogEndDistance(float value) noexcept { _fogEndDistance = value; }
    static Color fogColor() noexcept { return _fogColor; }
    static void SetFogColor(Color value) noexcept { _fogColor = value; }

    static void Reset() noexcept {
        _fog = false;
        _fogStartDistance = 0.0f;
        _fogEndDistance = 300.0f;
        _fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    }

private:
    static inline bool _fog = false;
    static inline float _fogStartDistance = 0.0f;
    static inline float _fogEndDistance = 300.0f;
    static inline Color _fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
};

} // namespace Engine
