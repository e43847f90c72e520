/*
 * Keeps the list of live tweens, moves them along their timelines from the frame loop and the
 * physics step, and runs their callbacks. A pass hands its time delta to Advance, which works off
 * the delay, calls Startup once and lets GotoPosition ease, apply and report the new position. A
 * sequence is itself such a tween: its GotoPosition walks its entries and moves the children,
 * which the manager then skips. Handles hold weak references and go dead as soon as a tween is
 * marked killed, while the list may keep the dead entry until the next tidy-up. List, defaults and
 * pass flag are shared through M().
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CallbackList.h"
#include "engine/core/EngineState.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/FrameLoopHook.h"
#include "engine/scene/Time.h"
#include "engine/tween/detail/TweenCore.h"

namespace Engine {

namespace {

void FramePass();

struct Tweening {
    std::vector<std::shared_ptr<Detail::TweenCore>> tweens;
    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;
    // True while a pass walks the list by index. Code that would erase from the list checks it
    // first and leaves the erasing to the end of that pass.
    bool updating = false;
    // Set once a tween asks for the physics phase and cleared only by Reset, so FramePass knows to
    // keep the physics record in place.
    bool anyPhysics = false;
};

// The frame record lives and dies with the tweens it updates; a reset forgets the tweening only.
struct ManagerState : Tweening {
    FrameLoopHook frameHook{FrameLoopSteps::UpdateScript, Action::From(&FramePass)};
};

// Released after the scene content and the templates, which may kill their tweens as they go.
ManagerState& M() { return EngineState::Get<ManagerState>(TeardownRank::Services); }

// Declared ahead because FramePass calls it, while its body needs PhysicsPass, which comes after
// FramePass.
void EnsureHooks(bool physics);

void FramePass() {
    // The physics record lives in a list a loop reset clears; put it back while physics tweens exist.
    if (M().anyPhysics) EnsureHooks(true);
    TweenManager::Update(TweenTime::Scaled, Time::deltaTime());
    TweenManager::Update(TweenTime::Unscaled, Time::unscaledDeltaTime());
}
void PhysicsPass() { TweenManager::Update(TweenTime::Physics, Time::fixedDeltaTime()); }

// May be called any number of times. The Contains test keeps PhysicsPass in the list once; a
// second entry would advance physics tweens twice per step.
void EnsureHooks(bool physics) {
    M().frameHook.Ensure();
    if (physics) {
        M().anyPhysics = true;
        const Action pass = Action::From(&PhysicsPass);
        if (!FrameLoop::physicsStepBegin().Contains(pass)) FrameLoop::physicsStepBegin().Add(pass);
    }
}

// The isfinite test comes first because NaN compares false with everything and would pass the
// range test alone.
void CheckSeconds(float value, const char* name) {
    if (!std::isfinite(value) || value < 0.0f)
        throw ArgumentOutOfRangeException(name, std::string("'") + name + "' must be a finite number of seconds, 0 or more.");
}

} // namespace

namespace Detail {

void TweenCore::Fire(const Action& callback) {
    if (!callback) return;
    // A copy: the callback may kill this tween, which may free the stored one.
    const Action call = callback;
    // Holds this tween until the call returns, since the catch blocks still read its target after
    // the callback may have dropped the last other reference.
    std::shared_ptr<TweenCore> self = weak_from_this().lock();
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(e, target.Get());
    } catch (...) {
        Log::Exception(std::current_exception(), target.Get());
    }
}

// A curve wins over the named ease. An Unset ease is looked up at each evaluation, so changing the
// default ease also changes tweens already running.
float TweenCore::EasedAt(double loopFraction) const {
    const float t = static_cast<float>(loopFraction);
    if (curve) return Eases::Evaluate(*curve, t);
    return Eases::Evaluate(ease == Ease::Unset ? M().defaultEase : ease, t);
}

// Frame deltas are floats: within this much of the end counts as the end.
constexpr double kEndTolerance = 1e-6;

// Moves to an absolute time over all loops and applies one value, however many loops were crossed.
// With duration 2 and 3 loops, position 5 gives loop 2 and local 0.5. Callbacks run in the order
// update, step complete, complete.
void TweenCore::GotoPosition(double newPosition) {
    const double full = FullDuration();
    newPosition = std::clamp(newPosition, 0.0, full);
    if (full - newPosition <= kEndTolerance) newPosition = full;
    const bool reachedEnd = newPosition >= full;
    int loop;
    double local;
    if (duration <= 0.0) {
        // A zero-length tween cannot be divided into loops, so it is either at its start or at the
        // end of its last loop.
        loop = reachedEnd ? std::max(loops, 1) - 1 : 0;
        local = reachedEnd ? 1.0 : 0.0;
    } else {
        loop = static_cast<int>(std::floor((newPosition + kEndTolerance) / duration));
        // The very end belongs to the last loop, not to one after it: with duration 2 and 3 loops,
        // position 6 gives loop 3, pulled back to 2, and local 1.
        if (loops >= 0 && loop >= loops) loop = loops - 1;
        local = std::clamp((newPosition - loop * duration) / duration, 0.0, 1.0);
    }
    // Odd loops run backwards: a quarter of the way into loop 1 is local 0.25, turned into 0.75.
    if (loopType == LoopType::Yoyo && (loop % 2) == 1) local = 1.0 - local;
    // Stored before the value is applied, so time moves on even when the setter throws, and
    // callbacks already read the new position.
    position = newPosition;
    if (TargetLost()) return;
    try {
        Apply(EasedAt(local));
    } catch (const std::exception& e) {
        Log::Exception(e, target.Get());
    }
    Fire(onUpdate);
    int done = reachedEnd ? (loops < 0 ? 0 : loops) : (duration <= 0.0 ? 0 : static_cast<int>(std::floor((newPosition + kEndTolerance) / duration)));
    // A long delta can finish several loops at once, and each one gets its own callback. The loop
    // stops if a callback kills the tween.
    while (completedLoops < done && !killed) {
        ++completedLoops;
        Fire(onStepComplete);
    }
    if (done < completedLoops) completedLoops = done; // moved back (a rewinding sequence)
    if (reachedEnd && !complete) {
        // Set before the callback runs, so a Restart from inside it can clear the flag again and
        // keep the tween running.
        complete = true;
        Fire(onComplete);
    } else if (!reachedEnd) {
        // Leaving the end again, as under a yoyo sequence, lets the next arrival count as a new
        // completion.
        complete = false;
    }
}

// Puts the start value back without running callbacks. The started flag stays set, so a second run
// uses the start value read the first time. The delay is left to the caller.
void TweenCore::Rewind() {
    if (!started) return;
    position = 0.0;
    completedLoops = 0;
    complete = false;
    if (!TargetLost()) {
        try {
            Apply(EasedAt(0.0));
        } catch (const std::exception& e) {
            Log::Exception(e, target.Get());
        }
    }
}

// One step of a top-level tween: delay, then start, then move, then auto-kill. Paused and
// completed tweens stay in the list but do not move.
void TweenCore::Advance(double delta) {
    if (killed || !playing || complete) return;
    if (TargetLost()) {
        KillNow(false);
        return;
    }
    if (delayElapsed < delay) {
        delayElapsed += delta;
        if (delayElapsed < delay) return;
        // Time beyond the delay counts as play time. With a delay of 0.5, 0.4 already waited and a
        // delta of 0.3, the tween moves by 0.2.
        delta = delayElapsed - delay;
        delayElapsed = delay;
    }
    if (!started) {
        started = true;
        try {
            Startup();
        } catch (const std::exception& e) {
            Log::Exception(e, target.Get());
        }
    }
    GotoPosition(position + delta);
    // Tests complete afresh because a callback may have restarted the tween, which then lives on,
    // or killed it already.
    if (complete && autoKill && !killed) KillNow(false);
}

// Jumps to the end even when paused. Endless tweens are refused because they have no end to go to.
void TweenCore::CompleteNow() {
    if (killed || complete || loops < 0) return;
    if (TargetLost()) {
        KillNow(false);
        return;
    }
    // Counts the delay as served. Startup must still run before the jump, since a relative end is
    // worked out from the start value.
    delayElapsed = delay;
    if (!started) {
        started = true;
        Startup();
    }
    GotoPosition(FullDuration());
    if (complete && autoKill && !killed) KillNow(false);
}

void TweenCore::KillNow(bool completeFirst) {
    if (killed) return;
    if (completeFirst && loops >= 0 && !complete && !TargetLost()) {
        // With auto-kill off, CompleteNow leaves the kill to the lines below, so completing and
        // killing stay two separate steps and onKill runs once.
        const bool keep = autoKill;
        autoKill = false;
        CompleteNow();
        autoKill = keep;
    }
    // A callback fired during the completion may have killed the tween itself, and then onKill has
    // already run.
    if (killed) return;
    // Marked before the callback, so inside onKill the handle reads as inactive and another kill
    // returns at once.
    MarkKilled();
    Fire(onKill);
}

// ---- Sequences ----

void SequenceCore::Recompute() {
    // The duration is the latest end of any entry. Entries without a tween have no length, so an
    // interval counts through the time its empty entry sits at.
    double end = 0.0;
    for (const Entry& e : entries) end = std::max(end, e.start + (e.tween ? e.tween->Span() : 0.0));
    duration = end;
}

// Children die with their sequence, so their handles go inactive too. KillNow fires onKill for the
// tween it was called on, not for the children marked here.
void SequenceCore::MarkKilled() {
    killed = true;
    for (Entry& e : entries)
        if (e.tween) e.tween->MarkKilled();
}

// Turns a time in the sequence into a time in the child. For a child placed at 1 with delay 0.5,
// local 2 becomes child time 0.5.
void SequenceCore::MoveChild(TweenCore& child, double start, double local) {
    if (child.killed) return;
    if (child.TargetLost()) {
        child.KillNow(false);
        return;
    }
    const double childLocal = std::clamp(local - start - child.delay, 0.0, child.FullDuration());
    if (!child.started) {
        if (local < start + child.delay) return;
        // As with top-level tweens, the start value is read when the child's turn comes, so it
        // sees what earlier entries have written.
        child.started = true;
        try {
            child.Startup();
        } catch (const std::exception& e) {
            Log::Exception(e, child.target.Get());
        }
    } else if (childLocal == child.position && (child.complete || childLocal > 0.0)) {
        // A child resting at its end is left alone, so it neither repeats onUpdate nor overwrites
        // a later tween of the same value. An incomplete child at 0 goes on, which lets a rewound
        // zero-length one complete again.
        return;
    }
    child.GotoPosition(childLocal);
}

// Plays the stretch between two times within one loop. Children are moved to the new time;
// callbacks run when the stretch passes them. Any callback may kill the sequence, hence the test
// before each entry.
void SequenceCore::MoveLocal(double from, double to) {
    if (to >= from) {
        for (Entry& e : entries) {
            if (killed) return;
            if (e.tween) {
                // Not reached yet in this loop (a restarted loop rewinds every tween).
                if (to >= e.start + e.tween->delay) MoveChild(*e.tween, e.start, to);
            } else if ((from < e.start || (from == e.start && freshLoop)) && e.start <= to) {
                // Going forward, the start of the stretch is excluded and its end included: a
                // callback at 1 runs on 0.8 to 1.0 but not again on 1.0 to 1.2. A fresh loop
                // includes its start, so callbacks at 0 run. Interval entries have an empty
                // callback, which Fire ignores.
                Fire(e.callback);
            }
        }
        freshLoop = false;
    } else {
        // Backwards in reverse order, so when two tweens share a value the one added first writes
        // last.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (killed) return;
            if (it->tween) {
                if (it->tween->started) MoveChild(*it->tween, it->start, to);
            } else if (to <= it->start && it->start < from) {
                // Here the start of the stretch is excluded too, so a callback at the turning
                // point of a yoyo does not run twice.
                Fire(it->callback);
            }
        }
    }
}

void SequenceCore::GotoPosition(double newPosition) {
    const double full = FullDuration();
    newPosition = std::clamp(newPosition, 0.0, full);
    if (full - newPosition <= kEndTolerance) newPosition = full;
    if (duration <= 0.0) {
        // Without any length everything sits at 0, so a single walk over the entries plays the
        // whole sequence and avoids dividing by the duration below.
        MoveLocal(0.0, 0.0);
        position = newPosition;
        if (newPosition >= full && !complete) {
            completedLoops = std::max(loops, 1);
            Fire(onUpdate);
            Fire(onStepComplete);
            complete = true;
            Fire(onComplete);
        }
        return;
    }
    // A time on a loop boundary belongs to the next loop, except at the end of the last: with
    // duration 2 and 2 loops, 2 gives loop 1 and 4 also gives loop 1.
    auto loopOf = [&](double p) {
        int l = static_cast<int>(std::floor((p + kEndTolerance) / duration));
        if (loops >= 0 && l >= loops) l = loops - 1;
        return l;
    };
    // In an odd yoyo loop the time is mirrored: with duration 2, position 2.5 is 0.5 into loop 1
    // and gives local 1.5.
    auto localOf = [&](double p, int loop) {
        double local = std::clamp(p - loop * duration, 0.0, duration);
        if (loopType == LoopType::Yoyo && loop % 2 == 1) local = duration - local;
        return local;
    };
    double p = position;
    // Unlike a plain tween, a sequence plays each crossed loop in turn so that no callback is
    // missed. With duration 1 and restarting loops, going from 0.8 to 2.3 plays 0.8 to 1, 0 to 1,
    // then 0 to 0.3.
    while (!killed) {
        const int from = loopOf(p);
        const int to = loopOf(newPosition);
        if (from == to || newPosition < p) {
            MoveLocal(localOf(p, from), localOf(newPosition, to));
            break;
        }
        // Finish this loop, then begin the next one.
        const bool backwards = loopType == LoopType::Yoyo && from % 2 == 1;
        // A mirrored loop finishes at local 0, the others at the full duration.
        MoveLocal(localOf(p, from), backwards ? 0.0 : duration);
        if (killed) return;
        ++completedLoops;
        Fire(onStepComplete);
        p = (from + 1) * duration;
        if (loopType == LoopType::Restart) {
            // Last entry first, so the first one's start value is what remains. If one tween moves
            // a value from 0 to 1 and the next from 1 to 2, rewinding writes 1 and then 0.
            for (auto it = entries.rbegin(); it != entries.rend(); ++it)
                if (it->tween && !it->tween->killed) it->tween->Rewind();
            // Lets callbacks at time 0 run again. A yoyo needs no such flag at its turn, as the
            // backward loop has just run them.
            freshLoop = true;
        }
    }
    if (killed) return;
    position = newPosition;
    Fire(onUpdate);
    if (newPosition >= full && !complete) {
        if (loops >= 0) {
            // The walk above counts a loop only when it crosses into the next, so the last loop is
            // counted and reported here.
            completedLoops = loops;
            Fire(onStepComplete);
        }
        complete = true;
        Fire(onComplete);
    }
}

// Same reverse order as at a loop restart. Nested sequences rewind their own entries in turn, and
// killed children are left as they are.
void SequenceCore::Rewind() {
    if (!started) return;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->tween && !it->tween->killed) it->tween->Rewind();
    position = 0.0;
    completedLoops = 0;
    complete = false;
    freshLoop = true;
}

} // namespace Detail

// ---- Tween handle ----

Detail::TweenCore* Tween::Core() const {
    // The pointer returned does not keep the tween alive; the manager's list or the owning
    // sequence does. Callers that may run callbacks hold a shared reference of their own.
    auto core = _core.lock();
    return core && !core->killed ? core.get() : nullptr;
}

bool Tween::IsActive() const { return Core() != nullptr; }
bool Tween::IsPlaying() const {
    auto* c = Core();
    if (c == nullptr || !c->playing || c->complete) return false;
    // A nested tween plays only while each sequence above it does. One still waiting for its delay
    // counts as playing.
    for (Detail::TweenCore* p = c->parent; p != nullptr; p = p->parent)
        if (!p->playing || p->killed) return false;
    return true;
}
bool Tween::IsComplete() const {
    auto* c = Core();
    return c != nullptr && c->complete;
}
bool Tween::IsNested() const {
    auto* c = Core();
    return c != nullptr && c->parent != nullptr;
}
float Tween::Duration(bool includeLoops) const {
    auto* c = Core();
    if (c == nullptr) return 0.0f;
    return static_cast<float>(includeLoops ? c->FullDuration() : c->duration);
}
float Tween::Elapsed() const {
    auto* c = Core();
    return c == nullptr ? 0.0f : static_cast<float>(c->position);
}
int Tween::CompletedLoops() const {
    auto* c = Core();
    return c == nullptr ? 0 : c->completedLoops;
}
int Tween::Loops() const {
    auto* c = Core();
    return c == nullptr ? 0 : c->loops;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* c = Core()) {
        c->ease = ease;
        // EasedAt prefers the curve, so a leftover curve would hide the ease just set.
        c->curve.reset();
    }
    return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (auto* c = Core()) c->curve = curve;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    CheckSeconds(seconds, "delay");
    if (auto* c = Core()) {
        if (c->started) {
            Log::Warning("A tween's delay cannot change once it has started.");
            return *this;
        }
        c->delay = seconds;
        // A longer child can lengthen its sequence, and that one the sequence around it. The walk
        // goes from the inside out because each level reads the spans below it. Only sequences are
        // ever set as parents, which makes the cast valid.
        for (Detail::TweenCore* p = c->parent; p != nullptr; p = p->parent) static_cast<Detail::SequenceCore*>(p)->Recompute();
    }
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (loops < -1) throw ArgumentOutOfRangeException("loops", "Loops must be -1 (forever), 0 or more.");
    if (auto* c = Core()) {
        if (loops < 0 && c->parent != nullptr)
            throw InvalidOperationException("A tween inside a sequence cannot loop forever.");
        c->loops = loops == 0 ? 1 : loops;
        c->loopType = type;
        for (Detail::TweenCore* p = c->parent; p != nullptr; p = p->parent) static_cast<Detail::SequenceCore*>(p)->Recompute();
    }
    return *this;
}
Tween& Tween::SetUpdate(TweenTime time, bool independentOfTimeScale) {
    if (auto* c = Core()) {
        if (independentOfTimeScale && time == TweenTime::Scaled) time = TweenTime::Unscaled;
        c->time = time;
        // Only the physics phase needs the flag, since a scaled tween has just been switched to
        // the unscaled phase. Update uses it to choose the delta.
        c->independent = independentOfTimeScale && time == TweenTime::Physics;
        EnsureHooks(time == TweenTime::Physics);
    }
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (auto* c = Core()) c->relative = relative;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* c = Core()) c->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetId(int64_t id) {
    if (auto* c = Core()) {
        c->id = id;
        c->hasId = true;
    }
    return *this;
}
Tween& Tween::SetTag(std::string tag) {
    if (auto* c = Core()) c->tag = std::move(tag);
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (auto* c = Core()) {
        // The key is the plain address that Kill and Complete compare with; the handle beside it
        // is what notices the object's destruction.
        c->targetKey = target;
        c->target = Handle<Object>(const_cast<Object*>(target));
    }
    return *this;
}
Tween& Tween::OnComplete(Action callback) {
    if (auto* c = Core()) c->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(Action callback) {
    if (auto* c = Core()) c->onKill = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(Action callback) {
    if (auto* c = Core()) c->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(Action callback) {
    if (auto* c = Core()) c->onUpdate = std::move(callback);
    return *this;
}

namespace {
// Filters the calls that steer a tween. An inactive handle is passed over silently, a nested tween
// with a warning, because its time is set by its sequence.
bool TopLevel(Detail::TweenCore* c, const char* what) {
    if (c == nullptr) return false;
    if (c->parent != nullptr) {
        Log::Warning(std::string("A tween inside a sequence cannot be ") + what + " on its own; use its sequence.");
        return false;
    }
    return true;
}
} // namespace

void Tween::Play() {
    if (auto* c = Core(); TopLevel(c, "played")) c->playing = true;
}
void Tween::Pause() {
    if (auto* c = Core(); TopLevel(c, "paused")) c->playing = false;
}
void Tween::Restart() {
    const auto keep = _core.lock(); // callbacks may drop the manager's reference
    auto* c = Core();
    if (!TopLevel(c, "restarted")) return;
    // Rewinding applies the start value at once, so that value shows while the delay runs again.
    c->Rewind();
    c->delayElapsed = 0.0;
    c->playing = true;
}
void Tween::Complete() {
    const auto keep = _core.lock();
    if (auto* c = Core(); TopLevel(c, "completed")) c->CompleteNow();
}
void Tween::Kill(bool complete) {
    const auto keep = _core.lock();
    if (auto* c = Core(); TopLevel(c, "killed")) c->KillNow(complete);
}

namespace {
// Asks the tween anew at each poll and holds it weakly, so waiting does not keep it alive. A tween
// that is gone ends the wait just as a completed one does.
class TweenWait final : public CustomYieldInstruction {
public:
    explicit TweenWait(std::weak_ptr<Detail::TweenCore> core) : _core(std::move(core)) {}
    bool keepWaiting() override {
        auto c = _core.lock();
        return c && !c->killed && !c->complete;
    }

private:
    std::weak_ptr<Detail::TweenCore> _core;
};
} // namespace

std::shared_ptr<CustomYieldInstruction> Tween::WaitForCompletion() const { return std::make_shared<TweenWait>(_core); }

// ---- Sequence ----

Detail::SequenceCore* Sequence::SequenceCore() const { return static_cast<Detail::SequenceCore*>(Core()); }

namespace {
// Makes a tween the child of a sequence, or returns null when the sequence handle is inactive. All
// checks come before the first change, so a refused tween keeps running on its own.
std::shared_ptr<Detail::TweenCore> Adopt(Detail::SequenceCore* seq, const Tween& tween, std::weak_ptr<Detail::TweenCore> weak) {
    if (seq == nullptr) return nullptr;
    if (seq->started) throw InvalidOperationException("Entries cannot be added to a sequence that has started.");
    auto core = weak.lock();
    if (!core || core->killed) throw ArgumentException("The tween was killed; only live tweens can join a sequence.", "tween");
    if (core.get() == seq) throw ArgumentException("A sequence cannot contain itself.", "tween");
    if (core->parent != nullptr || core->started)
        throw InvalidOperationException("A tween can join a sequence only before it starts and only once.");
    if (core->loops < 0) throw InvalidOperationException("A tween that loops forever cannot join a sequence.");
    (void)tween;
    // From here on Update skips the tween and only its sequence moves it.
    core->parent = seq;
    // During a pass the list is tidied when the pass ends.
    if (!M().updating) {
        // Erasing during a pass would shift the entries Update is indexing. The returned reference
        // keeps the tween alive until the caller stores it in the entries.
        auto& list = M().tweens;
        list.erase(std::remove(list.begin(), list.end(), core), list.end());
    }
    return core;
}
} // namespace

Sequence& Sequence::Append(const Tween& tween) {
    auto* seq = SequenceCore();
    if (auto core = Adopt(seq, tween, tween._core)) {
        // Remembered for Join. Appending 2 seconds and joining 1 second puts both at 0; the next
        // Append starts at 2.
        seq->lastStart = seq->duration;
        seq->entries.push_back({seq->duration, core, nullptr});
        seq->Recompute();
    }
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    auto* seq = SequenceCore();
    if (auto core = Adopt(seq, tween, tween._core)) {
        seq->entries.push_back({seq->lastStart, core, nullptr});
        seq->Recompute();
    }
    return *this;
}
Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    CheckSeconds(atTime, "atTime");
    auto* seq = SequenceCore();
    if (auto core = Adopt(seq, tween, tween._core)) {
        seq->lastStart = atTime;
        seq->entries.push_back({atTime, core, nullptr});
        seq->Recompute();
    }
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    CheckSeconds(seconds, "seconds");
    if (auto* seq = SequenceCore()) {
        if (seq->started) throw InvalidOperationException("Entries cannot be added to a sequence that has started.");
        seq->duration += seconds;
        seq->entries.push_back({seq->duration, nullptr, nullptr}); // keeps the end where the interval ends
        // A Join after an interval therefore starts where the interval ends.
        seq->lastStart = seq->duration;
    }
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    CheckSeconds(seconds, "seconds");
    if (auto* seq = SequenceCore()) {
        if (seq->started) throw InvalidOperationException("Entries cannot be added to a sequence that has started.");
        // All starts move by the same amount, including the one Join uses, so entries keep their
        // places relative to each other.
        for (Detail::SequenceCore::Entry& e : seq->entries) e.start += seconds;
        seq->lastStart += seconds;
        seq->entries.push_back({seconds, nullptr, nullptr}); // keeps the pause when nothing follows it
        seq->Recompute();
    }
    return *this;
}

Sequence& Sequence::AppendCallback(Action callback) {
    if (auto* seq = SequenceCore()) return InsertCallback(static_cast<float>(seq->duration), std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float atTime, Action callback) {
    CheckSeconds(atTime, "atTime");
    if (auto* seq = SequenceCore()) {
        if (seq->started) throw InvalidOperationException("Entries cannot be added to a sequence that has started.");
        // The start kept for Join is not touched, so a Join after a callback still lines up with
        // the tween or interval before it.
        seq->entries.push_back({atTime, nullptr, std::move(callback)});
        seq->Recompute();
    }
    return *this;
}

// ---- Manager ----

void TweenManager::Register(const std::shared_ptr<Detail::TweenCore>& core) {
    // The auto-kill default is copied at creation, so changing it later affects new tweens only,
    // unlike the default ease.
    core->autoKill = M().defaultAutoKill;
    M().tweens.push_back(core);
    EnsureHooks(false);
}

void TweenManager::Update(TweenTime time, float deltaSeconds) {
    ManagerState& m = M();
    // A callback may call Update again. Only the outermost call clears the flag and tidies the
    // list, as the outer walk still relies on its indices.
    const bool outer = !m.updating;
    m.updating = true;
    // Tweens added by callbacks during this pass lie beyond the count and wait for a later one.
    // The second bound in the loop covers a list that a Reset has emptied.
    const std::size_t count = m.tweens.size();
    // A physics step stands for fixedDeltaTime / timeScale real seconds.
    const float scale = Time::timeScale();
    // With a step of 0.02 and a time scale of 0.5, an independent physics tween advances by 0.04.
    const float independentDelta = time == TweenTime::Physics && scale > 0.0f ? deltaSeconds / scale : deltaSeconds;
    for (std::size_t i = 0; i < count && i < m.tweens.size(); ++i) {
        // A copy, because a callback that makes a new tween can reallocate the list under a
        // reference.
        std::shared_ptr<Detail::TweenCore> core = m.tweens[i];
        if (core->time == time && core->parent == nullptr) core->Advance(core->independent ? independentDelta : deltaSeconds);
    }
    if (outer) {
        m.updating = false;
        std::erase_if(m.tweens, [](const std::shared_ptr<Detail::TweenCore>& c) { return c->killed || c->parent != nullptr; });
    }
}

namespace {
// Shared by the kill calls. A tween killed by an earlier callback in the same walk is skipped and
// not counted.
template <class Match>
int KillWhere(Match match, bool complete) {
    int count = 0;
    // Callbacks may add or kill tweens, so walk a copy.
    auto copy = M().tweens;
    for (const auto& core : copy) {
        if (core->killed || core->parent != nullptr || !match(*core)) continue;
        core->KillNow(complete);
        ++count;
    }
    // During a pass the dead entries stay until Update removes them at its end.
    if (!M().updating) std::erase_if(M().tweens, [](const auto& c) { return c->killed; });
    return count;
}
} // namespace

int TweenManager::Kill(const Object* target, bool complete) {
    if (target == nullptr) return 0;
    return KillWhere([&](const Detail::TweenCore& c) { return c.targetKey == target; }, complete);
}
int TweenManager::KillById(int64_t id, bool complete) {
    // Any number is a valid id, so a separate flag tells a tween without one from a tween whose id
    // is 0.
    return KillWhere([&](const Detail::TweenCore& c) { return c.hasId && c.id == id; }, complete);
}
int TweenManager::KillByTag(std::string_view tag, bool complete) {
    // An empty tag matches nothing; otherwise it would hit the tweens that were never tagged.
    return KillWhere([&](const Detail::TweenCore& c) { return !c.tag.empty() && c.tag == tag; }, complete);
}
int TweenManager::KillAll(bool complete) {
    return KillWhere([](const Detail::TweenCore&) { return true; }, complete);
}
int TweenManager::Complete(const Object* target) {
    if (target == nullptr) return 0;
    int count = 0;
    // A copy for the same reason as in KillWhere. Auto-killed tweens are left in the list for the
    // next pass to remove, which is why the counts below test for killed ones.
    auto copy = M().tweens;
    for (const auto& core : copy) {
        if (core->killed || core->complete || core->parent != nullptr || core->targetKey != target || core->loops < 0) continue;
        core->CompleteNow();
        ++count;
    }
    return count;
}
int TweenManager::ActiveCount() {
    int n = 0;
    for (const auto& c : M().tweens) n += (!c->killed && c->parent == nullptr) ? 1 : 0;
    return n;
}
int TweenManager::PlayingCount() {
    int n = 0;
    for (const auto& c : M().tweens) n += (!c->killed && c->parent == nullptr && c->playing && !c->complete) ? 1 : 0;
    return n;
}
Ease TweenManager::defaultEase() noexcept { return M().defaultEase; }
void TweenManager::SetDefaultEase(Ease ease) {
    // EasedAt puts the default in place of Unset, so the default itself must not be Unset.
    if (ease == Ease::Unset) throw ArgumentException("The default ease must be a real ease.", "ease");
    M().defaultEase = ease;
}
bool TweenManager::defaultAutoKill() noexcept { return M().defaultAutoKill; }
void TweenManager::SetDefaultAutoKill(bool autoKill) noexcept { M().defaultAutoKill = autoKill; }
void TweenManager::Reset() {
    // Marking comes first: a core can outlive the list when something else holds it, and its
    // handles must still read as inactive.
    for (auto& c : M().tweens) c->MarkKilled();
    // Assigns only the base part, so the list, defaults and flags start anew while the frame hook
    // stays registered.
    static_cast<Tweening&>(M()) = Tweening{};
}

} // namespace Engine
