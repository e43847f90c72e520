#pragma once
// Tweens: values moved from where they are towards an end value over a duration, eased, driven by the
// frame loop. A tween runs in one of three phases (TweenTime):
//   Scaled    once per frame, right after the per-frame script callbacks, by the scaled frame delta
//   Unscaled  at the same point, by the unscaled frame delta (runs while the time scale is 0)
//   Physics   at the start of every physics step, by the fixed step
// SetUpdate(time, true) makes a tween independent of the time scale: a Scaled one runs as Unscaled, and
// a Physics one advances by the fixed step divided by the time scale, so it still moves on the physics
// step yet takes its duration in real seconds (while the time scale is 0 no step runs, so it waits).
// A tween is advanced in every pass of its phase after it was made (the first one in the frame it was
// made, when made before that pass). Its start value is read when it starts, that is at its first pass
// after its delay. It reaches its end value exactly, in the pass in which its time (delay excluded)
// reaches the duration times the loops.
//
// `Tween` is a handle: it reads as inactive once the tween was killed (completed and auto-killed, killed
// by a call, or stopped because its target was destroyed). Calls on an inactive handle do nothing.
// A tween with a target (every transform and material tween; getter/setter tweens via SetTarget) stops
// without touching the target once the target is destroyed; its OnKill callbacks still run.
// Exceptions escaping a callback or setter are logged and the tween goes on.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/CustomYieldInstruction.h"
#include "engine/tween/Ease.h"

namespace Engine {

enum class TweenTime { Scaled = 0, Unscaled = 1, Physics = 2 };
enum class LoopType { Restart = 0, Yoyo = 1 };

namespace Detail {
class TweenCore;
class SequenceCore;
struct TweenFactory;
} // namespace Detail

class Tween {
public:
    Tween() = default;

    // Not yet killed.
    bool IsActive() const;
    bool IsPlaying() const;
    // All loops done (an auto-killed tween is no longer active).
    bool IsComplete() const;
    // Inside a sequence.
    bool IsNested() const;
    // One loop's duration; with loops, every loop (infinite for endless loops).
    float Duration(bool includeLoops = false) const;
    // Time played so far, delay excluded, over all loops.
    float Elapsed() const;
    int CompletedLoops() const;
    int Loops() const;

    // Settings. Invalid values throw ArgumentOutOfRangeException.
    Tween& SetEase(Ease ease);
    Tween& SetEase(const AnimationCurve& curve);
    // Seconds before the tween starts (read before it starts; inside a sequence, before its place).
    Tween& SetDelay(float seconds);
    // Loops in all (0 counts as 1); -1 loops forever. Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(TweenTime time, bool independentOfTimeScale = false);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Kept (and restartable) after completion when false.
    Tween& SetAutoKill(bool autoKill);
    Tween& SetId(int64_t id);
    Tween& SetTag(std::string tag);
    // The object whose destruction stops the tween, also the key of TweenManager::Kill(target).
    Tween& SetTarget(const Object* target);

    Tween& OnComplete(Action callback);
    Tween& OnKill(Action callback);
    // After every finished loop.
    Tween& OnStepComplete(Action callback);
    // After every pass that moved the value.
    Tween& OnUpdate(Action callback);

    void Play();
    void Pause();
    // Back to the start value and play again, delay included.
    void Restart();
    // To the end value at once, completing it (nothing for endless loops).
    void Complete();
    // Stops it; with complete, it first goes to its end value (OnComplete runs). OnKill runs.
    void Kill(bool complete = false);

    // A routine wait that lasts until the tween completes or is killed.
    std::shared_ptr<CustomYieldInstruction> WaitForCompletion() const;

    friend bool operator==(const Tween& a, const Tween& b) { return a.Core() == b.Core(); }

protected:
    friend class Tweens;
    friend class TweenManager;
    friend class Sequence;
    friend struct Detail::TweenFactory;
    explicit Tween(const std::shared_ptr<Detail::TweenCore>& core) : _core(core) {}
    Detail::TweenCore* Core() const;

    std::weak_ptr<Detail::TweenCore> _core;
};

// A timeline of tweens, intervals and callbacks that plays as one tween. Tweens join it before they
// start and only once; they are then driven by it alone.
class Sequence : public Tween {
public:
    Sequence() = default;
    // At the current end.
    Sequence& Append(const Tween& tween);
    // At the start of the most recently added entry.
    Sequence& Join(const Tween& tween);
    // At a time from the sequence's start.
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything added so far `seconds` later, leaving a pause at the start.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Action callback);
    Sequence& InsertCallback(float atTime, Action callback);

private:
    friend class Tweens;
    explicit Sequence(const std::shared_ptr<Detail::TweenCore>& core) : Tween(core) {}
    Detail::SequenceCore* SequenceCore() const;
};

class TweenManager {
public:
    // Kill every top-level tween with this target, id or tag; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(int64_t id, bool complete = false);
    static int KillByTag(std::string_view tag, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target);

    // Top-level tweens that are not killed, and those of them playing.
    static int ActiveCount();
    static int PlayingCount();

    static Ease defaultEase() noexcept;
    // The ease of tweens whose ease is Unset (OutQuad at start-up).
    static void SetDefaultEase(Ease ease);
    static bool defaultAutoKill() noexcept;
    static void SetDefaultAutoKill(bool autoKill) noexcept;

    // Drops every tween without callbacks and restores the defaults. For tests.
    static void Reset();

    // Runs one pass of a phase by hand (the frame loop does this; tests rarely need it).
    static void Update(TweenTime time, float deltaSeconds);

private:
    friend class Tweens;
    friend struct Detail::TweenFactory;
    static void Register(const std::shared_ptr<Detail::TweenCore>& core);
};

} // namespace Engine
