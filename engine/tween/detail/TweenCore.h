#pragma once
// The state behind a Tween handle. Top-level cores are owned by the manager, nested ones by their
// sequence. Positions are seconds of play, delay excluded, over all loops.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace Engine::Detail {

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // Settings.
    double duration = 0.0;
    double delay = 0.0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    std::optional<AnimationCurve> curve;
    TweenTime time = TweenTime::Scaled;
    bool independent = false; // of the time scale (Physics only; a Scaled one becomes Unscaled)
    bool relative = false;
    bool autoKill = true;
    int64_t id = 0;
    bool hasId = false;
    std::string tag;
    const Object* targetKey = nullptr;
    Handle<Object> target;

    Action onComplete, onKill, onStepComplete, onUpdate;

    // State.
    bool killed = false;
    bool playing = true;
    bool started = false;
    bool complete = false;
    double delayElapsed = 0.0;
    double position = 0.0;
    int completedLoops = 0;
    TweenCore* parent = nullptr;

    double FullDuration() const {
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return duration * loops;
    }
    // The span a nested tween takes in its sequence.
    double Span() const { return delay + FullDuration(); }
    bool TargetLost() const { return target.WasAssigned() && target.IsNull(); }
    float EasedAt(double loopFraction) const;

    // Reads start values; called once, when the tween first plays.
    virtual void Startup() {}
    // Moves to a position in 0..FullDuration, applying values and raising step, update and complete.
    virtual void GotoPosition(double newPosition);
    // Applies the eased fraction of one loop.
    virtual void Apply(float /*eased*/) {}
    // Rewinds without callbacks (restart of an enclosing loop).
    virtual void Rewind();
    // Kills nested tweens too.
    virtual void MarkKilled() { killed = true; }

    // One pass of a top-level tween.
    void Advance(double delta);
    void CompleteNow();
    void KillNow(bool completeFirst);

    void Fire(const Action& callback);
};

class SequenceCore final : public TweenCore {
public:
    struct Entry {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween; // null for a callback
        Action callback;
    };
    std::vector<Entry> entries;
    double lastStart = 0.0;
    bool freshLoop = true;

    void Recompute();
    void Startup() override {}
    void GotoPosition(double newPosition) override;
    void Rewind() override;
    void MarkKilled() override;

private:
    void MoveLocal(double from, double to);
    void MoveChild(TweenCore& child, double start, double local);
};

} // namespace Engine::Detail
