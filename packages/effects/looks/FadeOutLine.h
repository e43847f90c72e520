#pragma once
// Gives a drawn line a limited life: 240 seconds of real time after it is added (paused time not
// counted), the line renderer's material goes to fade blending and its alpha to 0 over 0.25 s, and this
// component removes itself 0.25 s later (the faded line stays). Disabled, it cancels the wait.
// UpdateTrail starts the wait again, so a line that is still being drawn lives on. Main thread only.
#include "engine/scene/SceneComponent.h"
#include "packages/common/timing/DelayedInvoke.h"

namespace Verrin::Effects {

class FadeOutLine : public Engine::SceneComponent {
public:
    static constexpr float _lifeDuration = 240.0f;
    static constexpr float FadeSeconds = 0.25f;

    // The line was drawn on: its 240 seconds start again.
    void UpdateTrail();
    bool IsDestroying() const noexcept { return isDestroying; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void FadeAndDestroy();

    Common::DelayedInvoke delayedInvoke;
    bool isDestroying = false;
};

} // namespace Verrin::Effects
