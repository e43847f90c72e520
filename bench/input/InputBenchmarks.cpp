// One frame of the hands' input actions (store, notify listeners, poll) and the throw estimate of a
// pose action, with heap allocations per operation.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/support/AllocationCounter.h"
#include "packages/input/actions/Base_InputAction_Boolean.h"
#include "packages/input/actions/Base_InputAction_Pose.h"
#include "packages/input/actions/Base_InputAction_Vector1.h"
#include "packages/input/actions/Base_InputAction_Vector2.h"

namespace InputBenchmarks {

using namespace Verrin::Input;
using Verrin::Common::PoseData;

namespace {

// The enumerator's own value is the array index and nothing checks it, so each source passed in
// must lie in 0 to 4 to fit the five-element arrays below.
int Slot(InputSource source) { return static_cast<int>(source); }

// Back-ends as the headset's update drives them: store the new value per hand, then notify.
class BenchBoolean final : public Base_InputAction_Boolean {
public:
    void Update(InputSource source, bool state) {
        // Both edges compare the new state with the stored one, so they must be worked out before
        // the store. With false stored, Update(true) gives down = true and up = false; a second
        // Update(true) clears both.
        _down[Slot(source)] = state && !_state[Slot(source)];
        _up[Slot(source)] = !state && _state[Slot(source)];
        _state[Slot(source)] = state;
        // Notifying comes after the store, so a listener that asks GetState for this hand already
        // gets the new value.
        InvokeOnChange(*this, source, state);
    }
    bool GetState(InputSource s) const override {
        // Any is answered from slots 0 and 1 together: one pressed hand is enough, and both must
        // be released for false.
        return s == InputSource::Any ? _state[0] || _state[1] : _state[Slot(s)];
    }
    bool GetDown(InputSource s) const override { return _down[Slot(s)]; }
    bool GetUp(InputSource s) const override { return _up[Slot(s)]; }
    InputSource LastSource() const override { return InputSource::RightHand; }

private:
    // All slots start false, so a hand's first Update(true) counts as a press and a first
    // Update(false) sets neither edge.
    std::array<bool, 5> _state{}, _down{}, _up{};
};

class BenchVector1 final : public Base_InputAction_Vector1 {
public:
    void Update(InputSource source, float value) {
        _value[Slot(source)] = value;
        InvokeOnChange(*this, source, value);
    }
    float GetState(InputSource s) const override { return _value[Slot(s)]; }
    InputSource LastSource() const override { return InputSource::RightHand; }

private:
    std::array<float, 5> _value{};
};

class BenchVector2 final : public Base_InputAction_Vector2 {
public:
    void Update(InputSource source, Engine::Vector2 value) {
        _value[Slot(source)] = value;
        InvokeOnChange(*this, source, value);
    }
    Engine::Vector2 GetState(InputSource s) const override { return _value[Slot(s)]; }
    InputSource LastSource() const override { return InputSource::RightHand; }

private:
    std::array<Engine::Vector2, 5> _value{};
};

class BenchPose final : public Base_InputAction_Pose {
public:
    void Update(InputSource source, const PoseData& pose) {
        _pose[Slot(source)] = pose;
        // This is the only call Update makes into the base class, so the history that
        // GetEstimatedPeakVelocities works from has to be fed through it; storing in _pose alone
        // would not do that.
        InvokeOnChange(*this, source, pose);
    }
    PoseData GetState(InputSource s) const override { return _pose[Slot(s)]; }
    bool IsTracked(InputSource) const override { return true; }
    InputSource LastSource() const override { return InputSource::RightHand; }

private:
    std::array<PoseData, 5> _pose{};
};

// One counter for all handlers, never reset between benchmarks. Its value means nothing by itself;
// it gives each handler a side effect.
int g_calls = 0;
void OnBoolean(IInputAction_Boolean&, InputSource, bool) { ++g_calls; }
void OnEvent(IInputAction_Boolean&, InputSource) { ++g_calls; }
void OnVector1(IInputAction_Vector1&, InputSource, float) { ++g_calls; }
void OnVector2(IInputAction_Vector2&, InputSource, Engine::Vector2) { ++g_calls; }
void OnPose(IInputAction_Pose&, InputSource, const PoseData&) { ++g_calls; }

// Listeners as the game has them: a global one, one per hand and one under Any on each action.
template <class TAction, class THandler>
void Listen(TAction& action, THandler handler) {
    // The same handler value goes into all four registrations. The template fits each action
    // because they share these method names and differ only in the handler type.
    action.SubscribeOnChange(handler);
    action.AddListenerOnChange(handler, InputSource::LeftHand);
    action.AddListenerOnChange(handler, InputSource::RightHand);
    action.AddListenerOnChange(handler, InputSource::Any);
}

// t moves the pose along x, while speed fills one component in each of the last two vectors, so a
// changing speed varies both of them at once.
PoseData HandPose(float t, float speed) {
    return PoseData(Engine::Vector3(t, 1, 0), Engine::Quaternion::identity(), Engine::Vector3(speed, 0, 0),
                    Engine::Vector3(0, speed, 0), false);
}

void BM_InputActionsBothHandsOneFrame(benchmark::State& state) {
    BenchBoolean grab;
    BenchVector1 handClose;
    BenchVector2 smoothPosition;
    BenchPose rawPose;
    Listen(grab, BooleanInputChangeHandler::From(&OnBoolean));
    grab.SubscribeOnDown(BooleanInputEventHandler::From(&OnEvent));
    grab.SubscribeOnUp(BooleanInputEventHandler::From(&OnEvent));
    grab.AddListenerOnDown(BooleanInputEventHandler::From(&OnEvent), InputSource::RightHand);
    grab.AddListenerOnUp(BooleanInputEventHandler::From(&OnEvent), InputSource::Any);
    Listen(handClose, Vector1InputChangeHandler::From(&OnVector1));
    Listen(smoothPosition, Vector2InputChangeHandler::From(&OnVector2));
    Listen(rawPose, PoseInputChangeHandler::From(&OnPose));
    // The first report of each hand makes its history; the measured frames only reuse it.
    rawPose.Update(InputSource::LeftHand, HandPose(0, 1));
    rawPose.Update(InputSource::RightHand, HandPose(0, 1));

    int frame = 0;
    // Opened after the subscriptions and the first pose reports, so their allocations stay out of
    // the count. Being declared after the actions, it is also destroyed before them.
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        ++frame;
        const float t = static_cast<float>(frame) * 0.0139f;
        // Bit 3 of the frame number flips every eight frames: released for frames 1 to 7, pressed
        // for 8 to 15, released again for 16 to 23.
        const bool pressed = (frame & 8) != 0;
        for (InputSource hand : {InputSource::LeftHand, InputSource::RightHand}) {
            // The button reports only changes, so Update runs for each hand on frames 8, 16, 24
            // and so on; the other frames pay just for the GetState comparison. The three actions
            // below report every frame.
            if (grab.GetState(hand) != pressed) grab.Update(hand, pressed);
            // Subtracting the whole part keeps the value in 0 up to 1: frame 100 gives t = 1.39
            // and a value of about 0.39.
            handClose.Update(hand, t - static_cast<float>(static_cast<int>(t)));
            smoothPosition.Update(hand, Engine::Vector2(t, -t));
            // The speed runs from 0 to 12 and starts again, so successive poses differ in both
            // velocity vectors.
            rawPose.Update(hand, HandPose(t, static_cast<float>(frame % 13)));
            benchmark::DoNotOptimize(grab.GetDown(hand));
            benchmark::DoNotOptimize(handClose.GetState(hand));
            benchmark::DoNotOptimize(rawPose.GetState(hand));
        }
    }
    benchmark::DoNotOptimize(g_calls);
}
BENCHMARK(BM_InputActionsBothHandsOneFrame);

void BM_PoseActionThrowEstimate(benchmark::State& state) {
    BenchPose rawPose;
    // Since 7 and 11 share no factor, the speeds jump through all of 0 to 10 (0, 7, 3, 10, 6, ...)
    // instead of rising steadily. The highest, 10, comes at i = 3, 14, 25 and 36, so peaks lie
    // inside the history and not at its newest pose, which has speed 9.
    for (int i = 0; i < 40; ++i)
        rawPose.Update(InputSource::RightHand, HandPose(static_cast<float>(i), static_cast<float>((i * 7) % 11)));
    Engine::Vector3 velocity, angularVelocity;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        // No pose is added inside the loop, so every iteration estimates from the same 40 reports.
        // The results come back through the two vectors, which are then kept from being optimised
        // away.
        rawPose.GetEstimatedPeakVelocities(InputSource::RightHand, velocity, angularVelocity);
        benchmark::DoNotOptimize(velocity);
        benchmark::DoNotOptimize(angularVelocity);
    }
}
BENCHMARK(BM_PoseActionThrowEstimate);

} // namespace

} // namespace InputBenchmarks
