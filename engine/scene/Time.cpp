/*
 * Keeps the engine's time values in one shared state object and hands them out through static
 * getters. A frame begins with BeginFrame, which adds the clamped and scaled delta to both the
 * scaled time and an accumulator. TryBeginFixedStep then takes one fixed step at a time out of
 * that accumulator until it returns false, and EndFixedStep closes each step. While a step is
 * open, the getters for delta and time answer with the fixed values, so callers need not know
 * which phase they run in.
 */
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineState.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/detail/TimeControl.h"

namespace Engine {

namespace {

struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double accumulator = 0.0;
    double levelLoadTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    // Caps what one long frame may gather: at time scale 1 a 2 s stall adds 1/3 s, which is 16
    // fixed steps of 0.02 s with about 0.013 s left over.
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    int32_t frameCount = 0;
    bool inFixedStep = false;
    std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
};

TimeState& T() {
    return EngineState::Get<TimeState>(TeardownRank::Services);
}

// Gathered time within this much of a step still makes the step (float deltas never add up exactly).
constexpr double kStepTolerance = 1e-6;

} // namespace

float Time::deltaTime() noexcept { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() noexcept { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() noexcept { return T().fixedDeltaTime; }

void Time::SetFixedDeltaTime(float value) {
    // The negated comparison also refuses NaN, which fails every ordered comparison; infinity
    // needs its own test.
    if (!(value > 0.0f) || !std::isfinite(value))
        throw ArgumentOutOfRangeException("value", "The fixed time step must be greater than 0.");
    T().fixedDeltaTime = value;
}

float Time::time() noexcept { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() noexcept { return T().inFixedStep ? T().fixedTime : T().time; }
float Time::unscaledTime() noexcept { return static_cast<float>(T().unscaledTime); }
double Time::unscaledTimeAsDouble() noexcept { return T().unscaledTime; }
float Time::fixedTime() noexcept { return static_cast<float>(T().fixedTime); }
double Time::fixedTimeAsDouble() noexcept { return T().fixedTime; }
float Time::timeSinceLevelLoad() noexcept { return static_cast<float>(timeAsDouble() - T().levelLoadTime); }

float Time::realtimeSinceStartup() noexcept { return static_cast<float>(T().clock->RealtimeSinceStartup()); }
double Time::realtimeSinceStartupAsDouble() noexcept { return T().clock->RealtimeSinceStartup(); }

float Time::timeScale() noexcept { return T().timeScale; }

void Time::SetTimeScale(float value) {
    if (!(value >= 0.0f && value <= 100.0f))
        throw ArgumentOutOfRangeException("value", "The time scale must be between 0 and 100.");
    T().timeScale = value;
}

float Time::maximumDeltaTime() noexcept { return T().maximumDeltaTime; }

void Time::SetMaximumDeltaTime(float value) {
    if (!(value > 0.0f) || !std::isfinite(value))
        throw ArgumentOutOfRangeException("value", "The maximum delta time must be greater than 0.");
    T().maximumDeltaTime = value;
}

int32_t Time::frameCount() noexcept { return T().frameCount; }
bool Time::inFixedTimeStep() noexcept { return T().inFixedStep; }

void Time::SetClock(std::shared_ptr<IClock> clock) {
    T().clock = clock != nullptr ? std::move(clock) : std::make_shared<SystemClock>();
}

IClock& Time::clock() noexcept { return *T().clock; }

void Time::Reset() { T() = TimeState{}; }

double Detail::TimeControl::FrameTime() noexcept { return T().time; }

void Detail::TimeControl::BeginFrame(double unscaledDelta) {
    TimeState& t = T();
    ++t.frameCount;
    t.inFixedStep = false;
    t.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    // The cap applies before the scale, so it counts real seconds: a 0.5 s frame at scale 2 yields
    // about 0.667, not 1.
    t.deltaTime = std::min(t.unscaledDeltaTime, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    // Takes the full delta, without the cap, so unscaled time does not lose long frames.
    t.unscaledTime += unscaledDelta;
    t.accumulator += t.deltaTime;
}

bool Detail::TimeControl::TryBeginFixedStep() {
    TimeState& t = T();
    const double step = t.fixedDeltaTime;
    if (t.accumulator + kStepTolerance < step) return false;
    // The tolerance can start a step a hair early, which would leave a tiny negative remainder;
    // that is cut to zero.
    t.accumulator = std::max(0.0, t.accumulator - step);
    t.fixedTime += step;
    t.inFixedStep = true;
    return true;
}

void Detail::TimeControl::EndFixedStep() { T().inFixedStep = false; }

void Detail::TimeControl::MarkLevelLoaded() { T().levelLoadTime = T().time; }

} // namespace Engine
