/*
 * Keeps a list of weighted states per player and advances them each frame. Play finds or creates a
 * state and hands it to FadeTo, which only sets goals and fade speeds; the movement happens in
 * Evaluate, which UpdateAll runs for the enabled players. Evaluate works in a fixed order: advance
 * the states and collect the events passed, deliver those events, then settle the waiters. Event
 * handlers and resumed sequences may change or destroy the player, so the code works on copies and
 * handles around those calls.
 */
#include "engine/animation/AnimationPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/AnimationEventReceivers.h"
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
    // Buffer lent to UpdateAll for its snapshot and handed back afterwards, so that a frame need
    // not allocate a new one.
    std::vector<Handle<AnimationPlayer>> updating;
    FrameLoopHook hook{FrameLoopSteps::UpdateRoutines, Action::From(&AnimationPlayer::UpdateAll)};
};

// Held by EngineState, so code that has run handlers calls this again instead of keeping an old
// reference.
AnimationPlayerList& Players() { return EngineState::Get<AnimationPlayerList>(TeardownRank::Services); }

void CheckFade(float fadeDuration) {
    if (!std::isfinite(fadeDuration) || fadeDuration < 0.0f)
        throw ArgumentOutOfRangeException("fadeDuration", "A fade must last a finite time of 0 or more.");
}

AnimationClip& LiveClip(AnimationClip* clip) {
    if (clip == nullptr || clip->IsDestroyed()) throw ArgumentNullException("clip");
    return *clip;
}

// Where in its pass a state's time falls, for reading curves.
float PassTime(double time, float length, bool looping) {
    if (length <= 0.0f) return 0.0f;
    if (looping) {
        // fmod keeps the sign of the time, so a state played backwards below 0 is shifted up by
        // one pass: with length 2, time 5 reads at 1 and time -0.5 at 1.5.
        double t = std::fmod(time, static_cast<double>(length));
        if (t < 0.0) t += length;
        return static_cast<float>(t);
    }
    return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(length)));
}

} // namespace

AnimationPlayer::AnimationPlayer() {
    // The static runs the registration once, at the first construction, however many players
    // follow.
    static const bool registered = (ComponentTypes::Register<AnimationPlayer>(), true);
    (void)registered;
}

AnimationPlayer::AnimationPlayer(const AnimationPlayer& other)
    : Behaviour(other), _speed(other._speed), _updateMode(other._updateMode) {}

// Covers players freed without their destroy hook; after that hook has run, the lists are empty
// and this does nothing.
AnimationPlayer::~AnimationPlayer() { Detach(); }

std::shared_ptr<ClipState> AnimationPlayer::GetState(const AnimationClip* clip) const {
    if (clip == nullptr) return nullptr;
    // Key 0 marks a clip state, which is what makes the cast to ClipState valid; mixers are found
    // by their transition's key instead.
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
    // Both checks come before any state is created, so a refused call leaves the list as it was.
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
    // Set before FadeTo, which reads the sign of the speed to decide which end of a one-shot
    // counts as finished.
    s->_speed = transition.speed;
    FadeTo(*s, transition.fadeDuration, mode);
    return s;
}

std::shared_ptr<LinearMixerState> AnimationPlayer::Play(const LinearMixerTransition& transition, FadeMode mode) {
    CheckFade(transition.fadeDuration);
    if (!std::isfinite(transition.speed) || !std::isfinite(transition.defaultParameter))
        throw ArgumentException("A mixer's speed and default parameter must be finite.", "transition");
    // The key alone identifies the mixer. Once it exists, changes to the transition's clips,
    // thresholds or default parameter have no effect on it; only speed and fade are taken again.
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
            // Thresholds must rise strictly: 0, 1, 1 is refused because the last is not above the
            // one before it.
            const float t = transition.thresholds[i];
            if (!std::isfinite(t) || (i > 0 && !(t > transition.thresholds[i - 1])))
                throw ArgumentException("A mixer's thresholds must be finite and ascending.", "transition");
            lengths.push_back(c->length());
        }
        // Clip lengths are captured here, and the first clip alone decides whether the whole mixer
        // loops.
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

// Requires that the target is already in _states: the search at the end dereferences its result
// without testing for a miss. The restart rule leaves alone a one-shot that is at its end but
// still playing and fading in or held, and skips length 0, where each time would count as the end.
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
        // From weight 0.5 to 1 with a fade of 0.2 s, FixedSpeed gives 5 per second and takes 0.1
        // s, while FixedDuration gives 0.5 / 0.2 = 2.5 per second and takes the full 0.2 s.
        state._fadeSpeed = distance <= 0.0f ? 0.0f
                           : mode == FadeMode::FixedSpeed ? 1.0f / fadeDuration
                                                          : distance / fadeDuration;
        if (isTarget) state._isPlaying = true;
    }
    _current = _states[static_cast<std::size_t>(
        std::find_if(_states.begin(), _states.end(), [&](const auto& s) { return s.get() == &target; }) - _states.begin())];
}

// Waiters are not settled here but by the next Evaluate. The states stay in the list, so a later
// Play reuses them from time 0.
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

void AnimationPlayer::FadeBackToController(float fadeDuration) {
    CheckFade(fadeDuration);
    for (const auto& s : _states) {
        AnimationState& state = *s;
        if (!state._isPlaying) continue;
        state._targetWeight = 0.0f;
        if (fadeDuration <= 0.0f) {
            state._weight = 0.0f;
            state._fadeSpeed = 0.0f;
            state._isPlaying = false;
        } else {
            // A state at weight 0.5 with a fade of 1 s is gone after 0.5 s, as in FixedSpeed mode.
            state._fadeSpeed = state._weight > 0.0f ? 1.0f / fadeDuration : 0.0f;
        }
    }
    _current.reset();
}

float AnimationPlayer::controllerWeight() const noexcept {
    float total = 0.0f;
    for (const auto& s : _states) total += s->_weight;
    // States at 0.3 and 0.5 leave 0.2 to the controller; the clamp covers sums that pass 1 during
    // a cross-fade.
    return std::clamp(1.0f - total, 0.0f, 1.0f);
}

Task<> AnimationPlayer::WaitUntilFinished(const std::shared_ptr<AnimationState>& state) {
    if (!state) throw ArgumentNullException("state");
    if (std::find(_states.begin(), _states.end(), state) == _states.end())
        throw ArgumentException("The state belongs to another player.", "state");
    Waiter w;
    w.state = state;
    // The direction comes from the product of both speeds, so two negative ones run forward; a
    // product of 0 counts as forward.
    w.forward = static_cast<double>(_speed) * state->_speed >= 0.0;
    const double length = state->length();
    if (state->isLooping() && length > 0.0) {
        // With length 2 and time 5 the state is in pass 2, so it ends at 6 forward and at 4
        // backward. Exactly at 4 going backward, the end moves on to 2, so the wait lasts a whole
        // pass instead of ending at once.
        const double pass = std::floor(state->_time / length);
        w.endTime = (w.forward ? pass + 1.0 : pass) * length;
        if (!w.forward && w.endTime >= state->_time) w.endTime -= length;
    } else {
        w.endTime = w.forward ? length : 0.0;
    }
    // Taken first, because w may be moved into the list below.
    Task<> task = w.done.task();
    if (w.forward ? state->_time >= w.endTime : state->_time <= w.endTime) w.done.TrySetResult();
    else if (!state->_isPlaying) w.done.TrySetCanceled();
    else _waiters.push_back(std::move(w));
    return task;
}

float AnimationPlayer::GetFloat(std::string_view propertyName) const {
    float value = 0.0f;
    for (const auto& s : _states) {
        if (!s->_isPlaying || s->_weight <= 0.0f) continue;
        if (s->_key == 0) {
            const AnimationClip* c = s->clip();
            const AnimationCurve* curve = c == nullptr ? nullptr : c->FindCurve(propertyName);
            // Weights are not normalized: a curve value of 40 at weight 0.25 adds 10, so a value
            // grows and shrinks with the fade.
            if (curve != nullptr) value += s->_weight * curve->Evaluate(PassTime(s->_time, s->length(), s->isLooping()));
            continue;
        }
        const auto& mixer = static_cast<const LinearMixerState&>(*s);
        // Children share one normalized time: at 0.5, a child of length 1 is read at 0.5 and a
        // child of length 2 at 1.
        const double normalized = s->normalizedTime();
        for (int32_t i = 0; i < mixer.childCount(); ++i) {
            const AnimationClip* c = mixer.ChildClip(i);
            const AnimationCurve* curve = c == nullptr ? nullptr : c->FindCurve(propertyName);
            if (curve == nullptr) continue;
            const float length = mixer._lengths[static_cast<std::size_t>(i)];
            value += s->_weight * mixer.ChildWeight(i) *
                     curve->Evaluate(PassTime(normalized * length, length, mixer.isLooping()));
        }
    }
    return value;
}

void AnimationPlayer::CollectEvents(const AnimationState& state, double from, double to,
                                    std::vector<AnimationEvent>& out) const {
    const AnimationClip* c = state.clip();
    // A step that does not move the time fires nothing, so events at 0 wait for the first step
    // that does. The weight is not consulted: a state that is fading out still fires.
    if (c == nullptr || c->events().empty() || from == to) return;
    const double length = state.length();
    const bool forward = to > from;
    // Forward an event fires in (from, to], and the first pass's events at 0 also when the state
    // starts from 0; backward in [to, from). At a loop's seam a pass's end fires before the next start.
    const auto fires = [&](double at, double pass) {
        return forward ? (at > from || (at == from && from == 0.0 && pass == 0.0)) && at <= to : at >= to && at < from;
    };
    double firstPass = 0.0;
    double lastPass = 0.0;
    if (state.isLooping() && length > 0.0) {
        // Starts one pass early because an event at a pass's very end lies on the seam: going
        // backward from 1.5 to 1 in a loop of length 1, the event at time 1 of pass 0 must still
        // fire.
        firstPass = std::floor(std::min(from, to) / length) - 1.0;
        lastPass = std::floor(std::max(from, to) / length);
    }
    const std::vector<AnimationEvent>& events = c->events();
    if (forward) {
        // With length 1 and a step from 0.9 to 2.1, an event at 0.5 fires once, at 1.5, and one at
        // 0 fires twice, at 1 and 2.
        for (double k = firstPass; k <= lastPass; k += 1.0)
            for (const AnimationEvent& e : events)
                if (fires(k * length + e.time, k)) out.push_back(e);
    } else {
        for (double k = lastPass; k >= firstPass; k -= 1.0)
            for (auto e = events.rbegin(); e != events.rend(); ++e)
                if (fires(k * length + e->time, k)) out.push_back(*e);
    }
}

void AnimationPlayer::ResolveWaiters() {
    std::vector<Waiter> waiting;
    // The list is emptied first, so waits added by resumed sequences land in a fresh one and are
    // not visited in this round.
    waiting.swap(_waiters);
    std::vector<Waiter> ended;
    for (Waiter& w : waiting) {
        const std::shared_ptr<AnimationState> s = w.state.lock();
        // The time is tested before _isPlaying, so a state that reached its end and stopped in the
        // same step counts as finished, not cancelled.
        if (s && (w.forward ? s->_time >= w.endTime : s->_time <= w.endTime)) ended.push_back(std::move(w));
        else if (!s || !s->_isPlaying) ended.push_back(std::move(w));
        else _waiters.push_back(std::move(w));
    }
    // Resumed sequences may play, stop or destroy this player: nothing of it is touched from here.
    for (Waiter& w : ended) {
        const std::shared_ptr<AnimationState> s = w.state.lock();
        // Tested again, since a sequence resumed just before may have moved the state: after Stop
        // its time is 0, and a forward wait is cancelled.
        if (s && (w.forward ? s->_time >= w.endTime : s->_time <= w.endTime)) w.done.TrySetResult();
        else w.done.TrySetCanceled();
    }
}

void AnimationPlayer::SetSpeed(float speed) {
    if (!std::isfinite(speed)) throw ArgumentException("A player's speed must be finite.", "speed");
    _speed = speed;
}

void AnimationPlayer::Evaluate(float deltaTime) {
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f)
        throw ArgumentOutOfRangeException("deltaTime", "A player's time step must be finite and 0 or more.");
    std::vector<AnimationEvent> fired;
    for (const auto& s : _states) {
        // Read before Advance, so a state that stops during this step still fires the events it
        // passed.
        const bool wasPlaying = s->_isPlaying;
        const double from = s->_time;
        s->Advance(deltaTime, _speed);
        if (wasPlaying) CollectEvents(*s, from, s->_time, fired);
    }
    const Handle<AnimationPlayer> self(this);
    for (const AnimationEvent& e : fired) {
        AnimationPlayer* live = self.Get();
        // A handler destroyed the player: the remaining events are dropped.
        if (live == nullptr) return;
        AnimationEventReceivers::Deliver(live->sceneObject(), e);
    }
    if (self.Get() != nullptr) ResolveWaiters();
}

void AnimationPlayer::UpdateAll() {
    AnimationPlayerList& players = Players();
    std::erase_if(players.enabled, [](const Handle<AnimationPlayer>& h) { return h.IsNull(); });
    std::vector<Handle<AnimationPlayer>> list;
    list.swap(players.updating);
    // Handlers may enable or disable players during the pass, so it runs over a snapshot. A player
    // enabled meanwhile waits for the next pass, and one disabled meanwhile fails the search below
    // and is skipped.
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

// States and waiters are kept, so a player enabled again goes on where it was.
void AnimationPlayer::OnComponentDisable() {
    const Handle<AnimationPlayer> self(this);
    std::erase_if(Players().enabled, [&](const Handle<AnimationPlayer>& h) { return h.IsNull() || h == self; });
}

void AnimationPlayer::OnComponentDestroy() {
    OnComponentDisable();
    Detach();
}

void AnimationPlayer::Detach() {
    // Cancelling resumes the waiting sequences: do it once this player holds nothing of them.
    std::vector<Waiter> waiting;
    // Swapped out before the states are cleared, so a sequence resumed by the cancelling finds an
    // empty player, and no cancelled wait is reached twice.
    waiting.swap(_waiters);
    _states.clear();
    _current.reset();
    for (Waiter& w : waiting) w.done.TrySetCanceled();
}

} // namespace Engine
