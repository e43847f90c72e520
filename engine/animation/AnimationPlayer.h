#pragma once
// The blending player: plays clips and linear mixers as states whose weights cross-fade. While
// enabled and active it advances once per frame, after the frame's routines, with the scaled frame
// time (or the unscaled one in UnscaledTime mode) times its speed; Evaluate(dt) advances it by hand.
//
// Play without a fade puts the state at weight 1 at once and stops every other. Play with a fade
// moves the state toward weight 1 and every other playing state toward 0:
//   FixedSpeed    every weight moves at 1/fadeDuration per second, so a state already half in
//                 needs half the time (and a state half out fades out in half the time);
//   FixedDuration every weight reaches its target after fadeDuration, however far it had to go.
// A state that was playing, or that loops, keeps its time; a one-shot that had reached its end
// starts again from 0. One state per clip and per mixer transition: playing either again resumes it.
//
// Each pass of a clip state fires the clip's events once, as its time passes them (also when one
// frame steps past several, or past whole loops); a state that starts at 0 fires the events at 0. The
// events of a frame go to the components of the player's object (AnimationEventReceivers) after every
// state has advanced. Mixers fire no events.
//
// The player's weight sits on top of its object's animator controller: controllerWeight() is what is
// left to the controller (1 before anything plays). FadeBackToController fades every state out, so
// the controller takes over again.
//
// Refused calls (a null or released clip, a fade that is negative or not finite, a malformed mixer)
// throw (ArgumentNullException, ArgumentOutOfRangeException, ArgumentException) and change nothing.
// States are shared with callers: keep them as Ref<ClipState> / Ref<LinearMixerState>, which read as
// null once the player is destroyed. Main thread only.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/AnimationTransitions.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

namespace Engine {

enum class FadeMode { FixedSpeed, FixedDuration };
enum class AnimationPlayerUpdateMode { Normal = 0, UnscaledTime = 1 };

class AnimationPlayer : public Behaviour {
public:
    AnimationPlayer();
    // A copy takes the settings (speed, update mode), not the states.
    AnimationPlayer(const AnimationPlayer& other);
    ~AnimationPlayer() override;

    std::shared_ptr<ClipState> Play(AnimationClip* clip);
    std::shared_ptr<ClipState> Play(AnimationClip* clip, float fadeDuration, FadeMode mode = FadeMode::FixedSpeed);
    // With the transition's fade and speed (the speed is set on the state each time).
    std::shared_ptr<ClipState> Play(const ClipTransition& transition, FadeMode mode = FadeMode::FixedSpeed);
    // A new mixer starts at the transition's default parameter; a resumed one keeps its parameter.
    std::shared_ptr<LinearMixerState> Play(const LinearMixerTransition& transition, FadeMode mode = FadeMode::FixedSpeed);

    // The state made for the clip, or null.
    std::shared_ptr<ClipState> GetState(const AnimationClip* clip) const;
    // The state last played (null before any or after Stop).
    std::shared_ptr<AnimationState> currentState() const { return _current; }
    int32_t stateCount() const noexcept { return static_cast<int32_t>(_states.size()); }
    std::shared_ptr<AnimationState> state(int32_t index) const;

    // Every state at weight 0 and stopped, times back to 0.
    void Stop();

    // Every playing state fades to 0 at 1/fadeDuration per second (at once for 0); nothing is current.
    // ArgumentOutOfRangeException for a fade that is negative or not finite.
    void FadeBackToController(float fadeDuration);
    // 1 minus the summed weights of the states, within 0..1.
    float controllerWeight() const noexcept;

    // Ends when the state reaches the end of its pass (the start, playing backwards): a one-shot its
    // end, a loop the end of the loop it is in. Ends at once when a one-shot is already there; is
    // cancelled when the state stops first (faded out, Stop) or the player goes. ArgumentNullException
    // for null, ArgumentException for a state of another player.
    Task<> WaitUntilFinished(const std::shared_ptr<AnimationState>& state);

    // The named animated float: the playing states' curves of that name at their times, each times
    // its weight (and a mixer child's share), summed. 0 when no playing state animates it.
    float GetFloat(std::string_view propertyName) const;

    float speed() const noexcept { return _speed; }
    // ArgumentException for a speed that is not finite.
    void SetSpeed(float speed);
    AnimationPlayerUpdateMode updateMode() const noexcept { return _updateMode; }
    void SetUpdateMode(AnimationPlayerUpdateMode mode) noexcept { _updateMode = mode; }

    // Advances fades and times by dt seconds (0 or more, finite; else ArgumentOutOfRangeException).
    void Evaluate(float deltaTime);

    // The per-frame pass over enabled players (the frame loop runs it).
    static void UpdateAll();

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    void OnComponentDestroy() override;

private:
    struct Waiter {
        std::weak_ptr<AnimationState> state;
        double endTime = 0.0;
        bool forward = true;
        CompletionSource<> done;
    };
    void FadeTo(AnimationState& target, float fadeDuration, FadeMode mode);
    void CollectEvents(const AnimationState& state, double from, double to, std::vector<AnimationEvent>& out) const;
    void ResolveWaiters();
    void Detach();

    std::vector<std::shared_ptr<AnimationState>> _states;
    std::vector<Waiter> _waiters;
    std::shared_ptr<AnimationState> _current;
    float _speed = 1.0f;
    AnimationPlayerUpdateMode _updateMode = AnimationPlayerUpdateMode::Normal;
};

} // namespace Engine
