#pragma once
// Warms up every shader variant when the component starts, so the first frames of play do not stall, and
// logs and keeps how long it took. Main thread only.
#include "engine/scene/SceneComponent.h"

namespace Verrin::Rendering {

class ShaderWarmup : public Engine::SceneComponent {
public:
    static void Warmup();
    // Seconds the last start-up warm-up took.
    static double WarmupDuration();
    static void SetWarmupDuration(double seconds);

    void Start() override;
};

} // namespace Verrin::Rendering
