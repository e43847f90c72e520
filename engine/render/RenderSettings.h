#pragma once
// The scene's render settings that game code reads and tweens: linear fog distances and colour, and the
// ambient probe. Process-wide; Reset puts the defaults back (tests, Application::Reset callers).
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/SphericalHarmonicsL2.h"

namespace Engine {

// Where lit shaders take the ambient light from; Custom: the probe set with SetAmbientProbe as it stands.
enum class AmbientMode : int32_t { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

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

    // The scene's ambient light as an order-2 probe. Setting it also sets the seven ambient shader
    // globals (AmbientProbe.h). ArgumentException for a coefficient that is not finite; nothing changes.
    static const SphericalHarmonicsL2& ambientProbe() noexcept { return _ambientProbe; }
    static void SetAmbientProbe(const SphericalHarmonicsL2& probe);
    static AmbientMode ambientMode() noexcept { return _ambientMode; }
    static void SetAmbientMode(AmbientMode mode) noexcept { _ambientMode = mode; }

    static void Reset() noexcept {
        _ambientProbe = SphericalHarmonicsL2();
        _ambientMode = AmbientMode::Skybox;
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
    static inline SphericalHarmonicsL2 _ambientProbe;
    static inline AmbientMode _ambientMode = AmbientMode::Skybox;
};

} // namespace Engine
