#pragma once
// The global shader vector "_WrappedSineTime": four phases in radians that advance at 1/20, 1, 2 and 3
// radians per second of game time and wrap into [0, 2*pi), so shaders get sine clocks that keep their
// precision however long the game runs. Updated once per frame before any camera renders, from a hook
// registered after the first scene loads (the runner registers the load-time hook). Main thread only.
#include "engine/math/Vector4.h"

namespace Verrin::Effects {

class WrappedShaderSineTime {
public:
    WrappedShaderSineTime() = delete;

    static void RegisterLoadTimeHooks();
    // Attaches the before-render update (an earlier attachment is removed first) and starts the clock now.
    static void Register();
    // The before-render step.
    static void OnBeforeRender();
    static double CurrentTime();
    // The phases last published.
    static Engine::Vector4 Phases();
};

} // namespace Verrin::Effects
