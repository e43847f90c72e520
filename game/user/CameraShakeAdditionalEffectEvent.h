#pragma once
// The combined camera-shake intensity of the moment, invoked on no entity for effects that react to
// it (rippling water, for one).
namespace Verrin::WildWeave::User {

struct CameraShakeAdditionalEffectEvent {
    float Intensity = 0.0f;
};

} // namespace Verrin::WildWeave::User
