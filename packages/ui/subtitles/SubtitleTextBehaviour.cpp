/*
 * Runs a subtitle line as a small state machine on scaled game time. Initialize resets it to
 * Growing, and each Step measures the label, works out the progress of the current state and sets
 * height or alpha from it. Every change of state goes through Enter, which restarts the clock that
 * the next progress is measured from.
 */
#include "packages/ui/subtitles/SubtitleTextBehaviour.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"

namespace Verrin::UI {

SubtitleTextBehaviour::SubtitleTextBehaviour() {
    // The static makes the type register once, with the first line constructed.
    static const bool registered = (Engine::ComponentTypes::Register<SubtitleTextBehaviour>(), true);
    (void)registered;
}

SubtitleTextBehaviour::SubtitleTextBehaviour(const SubtitleTextBehaviour& other)
    : Engine::SceneComponent(other),
      ISubtitle(other),
      _text(other._text),
      _fadeTime(other._fadeTime),
      _growShrinkCurve(other._growShrinkCurve),
      _fadeCurve(other._fadeCurve) {}

void SubtitleTextBehaviour::OnAfterClone(const Engine::ComponentRemap& remap) {
    // The copied handle still refers to the original's label; without the remap the clone would
    // write into the original's text.
    if (Engine::RichText* label = _text.Get()) _text = Engine::Handle<Engine::RichText>(remap.Map(label));
}

void SubtitleTextBehaviour::SetFadeTime(float seconds) {
    // Written as a negated comparison so that NaN fails too. Step divides by this value.
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
        throw Engine::ArgumentOutOfRangeException("fadeTime", "The fade time must be above 0 seconds and finite.");
    _fadeTime = seconds;
}

void SubtitleTextBehaviour::Enter(State state, float now) noexcept {
    _state = state;
    _stateStartTime = now;
}

void SubtitleTextBehaviour::SetAlpha(Engine::RichText* label, float alpha) {
    if (label != nullptr && std::isfinite(alpha)) label->SetAlpha(alpha);
}

void SubtitleTextBehaviour::Initialize(const std::string& text, float duration) {
    Engine::RichText* label = _text.Get();
    if (label != nullptr) label->SetText(text);
    SetAlpha(label, 0.0f);
    _duration = duration;
    _height = 0.0f;
    Enter(State::Growing, Engine::Time::time());
}

bool SubtitleTextBehaviour::Step() {
    const float now = Engine::Time::time();
    Engine::RichText* label = _text.Get();
    // Measured on each step, so a text changed while shown resizes the line.
    const float h = label != nullptr ? label->preferredHeight() : 0.0f;
    const float t = (now - _stateStartTime) / _fadeTime;
    // Curves get the clamped progress, state changes the raw one. With a fade time of 0.1 and a
    // frame at 0.13, the curve is read at 1 and the next state starts at 0.13, not 0.1.
    const float tc = Engine::Mathf::Clamp01(t);
    if (label != nullptr) label->rectTransform().SetSizeDelta(Engine::Vector2(0.0f, h));
    switch (_state) {
        case State::Growing:
            _height = h * _growShrinkCurve.Evaluate(tc);
            if (t > 1.0f) Enter(State::FadingIn, now);
            return false;
        case State::FadingIn:
            SetAlpha(label, _fadeCurve.Evaluate(tc));
            if (t > 1.0f) Enter(State::Displaying, now);
            return false;
        case State::Displaying:
            SetAlpha(label, 1.0f);
            _height = h;
            if (now > _stateStartTime + _duration) Enter(State::FadingOut, now);
            return false;
        case State::FadingOut:
            SetAlpha(label, 1.0f - _fadeCurve.Evaluate(tc));
            if (t > 1.0f) Enter(State::Shrinking, now);
            return false;
        case State::Shrinking:
            _height = h * (1.0f - _growShrinkCurve.Evaluate(tc));
            // Unlike the earlier states, this one also ends at exactly 1, when the height is
            // already at the curve's end.
            if (t >= 1.0f) {
                Enter(State::Finished, now);
                return true;
            }
            return false;
        case State::Finished: return true;
    }
    return true;
}

std::string SubtitleTextBehaviour::Text() const {
    const Engine::RichText* label = _text.Get();
    return label != nullptr ? label->text() : std::string();
}

void SubtitleTextBehaviour::SetText(std::string text) {
    if (Engine::RichText* label = _text.Get()) label->SetText(std::move(text));
}

void SubtitleTextBehaviour::ResetDuration() {
    // The display time hasn't begun in these states, and jumping to Displaying would cut the
    // entrance short. A line that is fading out returns to full alpha on its next step.
    if (_state == State::Growing || _state == State::FadingIn) return;
    Enter(State::Displaying, Engine::Time::time());
}

} // namespace Verrin::UI
