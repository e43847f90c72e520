#pragma once
// One line of the subtitle stack, on the line template's root beside its label. The display steps it
// once a frame: it grows into the stack (its height from 0 to the label's preferred height along
// `_growShrinkCurve`), fades in (alpha along `_fadeCurve`), stays for its duration, fades out, shrinks away
// and then reports itself finished. Growing, fading and shrinking take `_fadeTime` seconds each. All on
// game time (scaled), so a paused game holds every line where it is.
//
// A label that is missing (editor data) makes the line show nothing: its height stays 0 and Step still
// runs its states. Main thread only.
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/SceneComponent.h"
#include "engine/ui/RichText.h"
#include "packages/ui/ISubtitle.h"

namespace Verrin::UI {

class SubtitleTextBehaviour : public Engine::SceneComponent, public ISubtitle {
public:
    enum class State { Growing = 0, FadingIn = 1, Displaying = 2, FadingOut = 3, Shrinking = 4, Finished = 5 };

    SubtitleTextBehaviour();
    // Copies the settings; the copy starts as a line never shown.
    SubtitleTextBehaviour(const SubtitleTextBehaviour& other);

    // Starts the line: text set, alpha 0, Growing from now with height 0.
    void Initialize(const std::string& text, float duration);
    // One frame of the line; true once it has finished (and on every later call).
    bool Step();

    std::string Text() const override;
    void SetText(std::string text) override;
    void ResetDuration() override;

    State state() const noexcept { return _state; }
    // The line's current height in the stack.
    float Height() const noexcept { return _height; }
    float duration() const noexcept { return _duration; }

    // Editor data. The fade time must be above 0 and finite (ArgumentOutOfRangeException otherwise).
    Engine::Handle<Engine::RichText> text() const noexcept { return _text; }
    void SetTextComponent(Engine::Handle<Engine::RichText> text) { _text = text; }
    float fadeTime() const noexcept { return _fadeTime; }
    void SetFadeTime(float seconds);
    const Engine::AnimationCurve& growShrinkCurve() const noexcept { return _growShrinkCurve; }
    void SetGrowShrinkCurve(Engine::AnimationCurve curve) { _growShrinkCurve = std::move(curve); }
    const Engine::AnimationCurve& fadeCurve() const noexcept { return _fadeCurve; }
    void SetFadeCurve(Engine::AnimationCurve curve) { _fadeCurve = std::move(curve); }

protected:
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    void Enter(State state, float now) noexcept;
    void SetAlpha(Engine::RichText* label, float alpha);

    Engine::Handle<Engine::RichText> _text;
    float _fadeTime = 0.1f;
    Engine::AnimationCurve _growShrinkCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::AnimationCurve _fadeCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    float _duration = 0.0f;
    float _stateStartTime = 0.0f;
    State _state = State::Finished;
    float _height = 0.0f;
};

} // namespace Verrin::UI
