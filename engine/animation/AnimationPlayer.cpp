#include "engine/animation/AnimationPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/FrameLoopHook.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {

struct AnimationPlayerList {
    // Handles: an engine reset may free players without their disable hook.
    std::vector<Handle<AnimationPlayer>> enabled;
    std::vector<Handle<AnimationPlayer>> updating;
    FrameLoopHook hook{FrameLoopSteps::UpdateRoutines, Action::From(&AnimationPlayer::UpdateAll)};
};

AnimationPlayerList& Players() { return EngineState::Get<AnimationPlayerList>(TeardownRank::Services); }

void CheckFade(float fadeDuration) {
    if (!std::isfinite(fadeDuration) || fadeDuration < 0.0f)
        throw ArgumentOutOfRangeException("fadeDuration", "A fade must last a finite time of 0 or more.");
}

AnimationClip& LiveClip(AnimationClip* clip) {
    if (clip == nullptr || clip->IsDestroyed()) throw ArgumentNullException("clip");
    return *clip;
}

} // namespace

AnimationPlayer::AnimationPlayer() {
    static const bool registered = (ComponentTypes::Register<AnimationPlayer>(), true);
    (void)registered;
}

AnimationPlayer::AnimationPlayer(const AnimationPlayer& other)
    : Behaviour(other), _speed(other._speed), _updateMode(other._updateMode) {}

AnimationPlayer::~AnimationPlayer() { Detach(); }

std::shared_ptr<ClipState> AnimationPlayer::GetState(const AnimationClip* clip) const {
    if (clip == nullptr) return nullptr;
    for (const auto& s : _states)
        if (s->_key == 0 && s->clip() == clip) return std::static_pointer_cast<ClipState>(s);
    return nullptr;
}

std::shared_ptr<AnimationState> AnimationPlayer::state(int32_t index) const {
    if (index < 0 || index >= stateCount())
        throw ArgumentOutOfRangeException("index", "The player has " + std::to_string(stateCount()) + " states.");
    return _states[static_cast<std::size_t>(index)];
}

std::shared_ptr<ClipState> AnimationPlayer::Play(AnimationClip* clip) { return Play(clip, 0.0f); }

std::shared_ptr<ClipState> AnimationPlayer::Play(AnimationClip* clip, float fadeDuration, FadeMode mode) {
    AnimationClip& live = LiveClip(clip);
    CheckFade(fadeDuration);
    std::shared_ptr<ClipState> s = GetState(&live);
    if (!s) {
        s = std::shared_ptr<ClipState>(new ClipState(live, 1.0f));
        _states.push_back(s);
    }
    FadeTo(*s, fadeDuration, mode);
    return s;
}

std::shared_ptr<ClipState> AnimationPlayer::Play(const ClipTransition& transition, FadeMode mode) {
    if (!std::isfinite(transition.speed)) throw ArgumentException("A transition's speed must be finite.", "transition");
    AnimationClip& live = LiveClip(transition.clip.Get());
    CheckFade(transition.fadeDuration);
    std::shared_ptr<ClipState> s = GetState(&live);
    if (!s) {
        s = std::shared_ptr<ClipState>(new ClipState(live, transition.speed));
        _states.push_back(s);
    }
    s->_speed = transition.speed;
    FadeTo(*s, transition.fadeDuration, mode);
    return s;
}

std::shared_ptr<LinearMixerState> AnimationPlayer::Play(const LinearMixerTransition& transition, FadeMode mode) {
    CheckFade(transition.fadeDuration);
    if (!std::isfinite(transition.speed) || !std::isfinite(transition.defaultParameter))
        throw ArgumentException("A mixer's speed and default parameter must be finite.", "transition");
    const uint64_t key = transition.key.value();
    std::shared_ptr<LinearMixerState> s;
    for (const auto& existing : _states)
        if (existing->_key == key) s = std::static_pointer_cast<LinearMixerState>(existing);
    if (!s) {
        const std::size_t n = transition.clips.size();
        if (n == 0 || transition.thresholds.size() != n)
            throw ArgumentException("A mixer needs one threshold per clip, and at least one clip.", "transition");
        std::vector<float> lengths;
        for (std::size_t i = 0; i < n; ++i) {
            const AnimationClip* c = transition.clips[i].Get();
            if (c == nullptr) throw ArgumentException("Mixer clip " + std::to_string(i) + " is missing.", "transition");
            const float t = transition.thresholds[i];
            if (!std::isfinite(t) || (i > 0 && !(t > transition.thresholds[i - 1])))
                throw ArgumentException("A mixer's thresholds must be finite and ascending.", "transition");
            lengths.push_back(c->length());
        }
        s = std::shared_ptr<LinearMixerState>(new LinearMixerState(transition.clips, std::move(lengths),
                                                                   transition.thresholds,
                                                                   transition.clips[0].Get()->isLooping(),
                                                                   transition.defaultParameter, transition.speed));
        s->_key = key;
        _states.push_back(s);
    }
    s->_speed = transition.speed;
    FadeTo(*s, transition.fadeDuration, mode);
    return s;
}

void AnimationPlayer::FadeTo(AnimationState& target, float fadeDuration, FadeMode mode) {
    // A one-shot played again after its end starts over; a loop or a running state goes on.
    if (!target.isLooping() && target.length() > 0.0f &&
        (target._speed >= 0.0f ? target._time >= target.length() : target._time <= 0.0) &&
        !(target._isPlaying && target._weight > 0.0f && target._targetWeight > 0.0f))
        target._time = target._speed >= 0.0f ? 0.0 : target.length();
    for (const auto& s : _states) {
        AnimationState& state = *s;
        const bool isTarget = &state == &target;
        if (!isTarget && !state._isPlaying) continue;
        const float goal = isTarget ? 1.0f : 0.0f;
        state._targetWeight = goal;
        if (fadeDuration <= 0.0f) {
            state._weight = goal;
            state._fadeSpeed = 0.0f;
            state._isPlaying = isTarget;
            continue;
        }
        const float distance = std::fabs(goal - state._weight);
        state._fadeSpeed = distance <= 0.0f ? 0.0f
                           : mode == FadeMode::FixedSpeed ? 1.0f / fadeDuration
                                                          : distance / fadeDuration;
        if (isTarget) state._isPlaying = true;
    }
    _current = _states[static_cast<std::size_t>(
        std::find_if(_states.begin(), _states.end(), [&](const auto& s) { return s.get() == &target; }) - _states.begin())];
}

void AnimationPlayer::Stop() {
    for (const auto& s : _states) {
        s->_weight = 0.0f;
        s->_targetWeight = 0.0f;
        s->_fadeSpeed = 0.0f;
        s->_isPlaying = false;
        s->_time = 0.0;
    }
    _current.reset();
}

void AnimationPlayer::SetSpeed(float speed) {
    if (!std::isfinite(speed)) throw ArgumentException("A player's speed must be finite.", "speed");
    _speed = speed;
}

void AnimationPlayer::Evaluate(float deltaTime) {
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f)
        throw ArgumentOutOfRangeException("deltaTime", "A player's time step must be finite and 0 or more.");
    for (const auto& s : _states) s->Advance(deltaTime, _speed);
}

void AnimationPlayer::UpdateAll() {
    AnimationPlayerList& players = Players();
    std::erase_if(players.enabled, [](const Handle<AnimationPlayer>& h) { return h.IsNull(); });
    std::vector<Handle<AnimationPlayer>> list;
    list.swap(players.updating);
    list.assign(players.enabled.begin(), players.enabled.end());
    for (const Handle<AnimationPlayer>& h : list) {
        AnimationPlayer* p = h.Get();
        if (p == nullptr || std::find(Players().enabled.begin(), Players().enabled.end(), h) == Players().enabled.end())
            continue;
        p->Evaluate(p->_updateMode == AnimationPlayerUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                              : Time::deltaTime());
    }
    list.clear();
    if (Players().updating.capacity() < list.capacity()) Players().updating.swap(list);
}

void AnimationPlayer::OnComponentEnable() {
    Players().enabled.emplace_back(this);
    Players().hook.Ensure();
}

void AnimationPlayer::OnComponentDisable() {
    const Handle<AnimationPlayer> self(this);
    std::erase_if(Players().enabled, [&](const Handle<AnimationPlayer>& h) { return h.IsNull() || h == self; });
}

void AnimationPlayer::OnComponentDestroy() {
    OnComponentDisable();
    Detach();
}

void AnimationPlayer::Detach() {
    _states.clear();
    _current.reset();
}

} // namespace Engine
