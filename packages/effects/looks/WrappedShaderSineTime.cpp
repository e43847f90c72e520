/*
 * Adds up elapsed game time into four wrapped phases and publishes them to shaders as one global
 * vector. A load-time hook calls Register, which attaches OnBeforeRender to the camera event; each
 * call there advances the shared state by the time since the previous one. Phases reads that same
 * state, so it matches the vector last published.
 */
#include "packages/effects/looks/WrappedShaderSineTime.h"

#include <cmath>
#include <numbers>

#include "engine/base/Delegate.h"
#include "engine/camera/Camera.h"
#include "engine/core/EngineState.h"
#include "engine/render/Shader.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/Time.h"

namespace Verrin::Effects {

namespace {

struct SineTimeState {
    double _prevTime = 0.0;
    // Kept in double between frames so the wrap loses nothing; published as floats.
    double _wrappedSineTime[4] = {0.0, 0.0, 0.0, 0.0};
};

SineTimeState& State() { return Engine::EngineState::Get<SineTimeState>(Engine::TeardownRank::LiveObjects); }

int WrappedSineTimeNameId() {
    static const int id = Engine::Shader::PropertyToID("_WrappedSineTime");
    return id;
}

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRates[4] = {1.0 / 20.0, 1.0, 2.0, 3.0};

float Published(double phase) {
    // A phase just below 2*pi rounds up to it as a float: that is 0 again.
    const float value = static_cast<float>(phase);
    return value >= static_cast<float>(kTwoPi) ? 0.0f : value;
}

} // namespace

void WrappedShaderSineTime::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterSceneLoad, "Verrin.Effects.WrappedShaderSineTime", &Register);
}

void WrappedShaderSineTime::Register() {
    const auto handler = Engine::Action::From(&WrappedShaderSineTime::OnBeforeRender);
    Engine::Camera::onBeforeRender().Remove(handler);
    Engine::Camera::onBeforeRender().Add(handler);
    // Time that passed before registering stays out of the first step. The phases are not reset: a
    // second registration goes on from where they stood.
    State()._prevTime = CurrentTime();
}

void WrappedShaderSineTime::OnBeforeRender() {
    SineTimeState& state = State();
    const double now = CurrentTime();
    const double dt = now - state._prevTime;
    state._prevTime = now;
    for (int i = 0; i < 4; ++i) {
        // A ten-second step at rate 3 takes a phase of 0 to 30, which wraps to about 4.867, four
        // turns less.
        double phase = std::fmod(state._wrappedSineTime[i] + dt * kRates[i], kTwoPi);
        // fmod keeps the sign of its first argument, so a clock that was set back could leave a
        // negative phase.
        if (phase < 0.0) phase += kTwoPi;
        state._wrappedSineTime[i] = phase;
    }
    Engine::Shader::SetGlobalVector(WrappedSineTimeNameId(), Phases());
}

double WrappedShaderSineTime::CurrentTime() { return Engine::Time::timeAsDouble(); }

Engine::Vector4 WrappedShaderSineTime::Phases() {
    const SineTimeState& state = State();
    return {Published(state._wrappedSineTime[0]), Published(state._wrappedSineTime[1]), Published(state._wrappedSineTime[2]),
            Published(state._wrappedSineTime[3])};
}

} // namespace Verrin::Effects
