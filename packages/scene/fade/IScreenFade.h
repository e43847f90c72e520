#pragma once
// Darkening the view: amounts are opacities, 0 clear and 1 fully covered.
namespace Verrin::Scene {

class IScreenFade {
public:
    virtual ~IScreenFade() = default;
    // Clears any held amount and fades from `from` to `to` over `duration` seconds of real time; the view
    // changes from the next frame.
    virtual void Fade(float duration, float from, float to) = 0;
    // Holds the view at `amount` until the next Fade, whatever a running fade computes.
    virtual void SetFadeAmount(float amount) = 0;

protected:
    IScreenFade() = default;
    IScreenFade(const IScreenFade&) = default;
    IScreenFade& operator=(const IScreenFade&) = default;
};

struct ScreenFadeExtensions {
    // Black to clear.
    static void FadeIn(IScreenFade& fade, float duration) { fade.Fade(duration, 1.0f, 0.0f); }
    // Clear to black.
    static void FadeOut(IScreenFade& fade, float duration) { fade.Fade(duration, 0.0f, 1.0f); }
};

} // namespace Verrin::Scene
