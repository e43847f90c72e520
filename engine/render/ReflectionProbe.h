#pragma once
// A reflection probe on a scene object: the cube map it hands to the surfaces in its box and how bright.
// Nothing is rendered; the state is there for the game and for tests. A custom probe shows the texture
// it is given (the engine keeps cube maps as textures); none means the probe reflects nothing of its own.
// Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

enum class ReflectionProbeMode : int32_t { Baked = 0, Realtime = 1, Custom = 2 };

class ReflectionProbe final : public Behaviour {
public:
    ReflectionProbe();
    ReflectionProbe(const ReflectionProbe&) = default;

    ReflectionProbeMode mode() const noexcept { return _mode; }
    void SetMode(ReflectionProbeMode mode) noexcept { _mode = mode; }

    Texture2D* customBakedTexture() const noexcept { return _customBakedTexture.Get(); }
    void SetCustomBakedTexture(Texture2D* texture) noexcept { _customBakedTexture = texture; }

    // At least 0; ArgumentException for a value that is not finite, and nothing changes.
    float intensity() const noexcept { return _intensity; }
    void SetIntensity(float intensity);

    Vector3 size() const noexcept { return _size; }
    void SetSize(Vector3 size) noexcept { _size = size; }

private:
    ReflectionProbeMode _mode = ReflectionProbeMode::Baked;
    Handle<Texture2D> _customBakedTexture;
    float _intensity = 1.0f;
    Vector3 _size{10.0f, 10.0f, 10.0f};
};

} // namespace Engine
