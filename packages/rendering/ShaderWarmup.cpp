/*
 * Times the start-up shader warm-up and keeps the result in engine state, where it can be read
 * without the component. Calling Warmup directly does the work without logging or storing a
 * duration.
 */
#include "packages/rendering/ShaderWarmup.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"

namespace Verrin::Rendering {

namespace {
struct ShaderWarmupState {
    // Stays at zero until a component has started or a duration has been set.
    double duration = 0.0;
};
ShaderWarmupState& State() { return Engine::EngineState::Get<ShaderWarmupState>(Engine::TeardownRank::Services); }
} // namespace

void ShaderWarmup::Warmup() { Engine::Shader::WarmupAllShaders(); }

double ShaderWarmup::WarmupDuration() { return State().duration; }

void ShaderWarmup::SetWarmupDuration(double seconds) { State().duration = seconds; }

void ShaderWarmup::Start() {
    // A steady clock is unaffected by changes to the system time, so the difference cannot be
    // negative.
    const auto started = std::chrono::steady_clock::now();
    Warmup();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Engine::Log::Info(fmt::format("Warmed up shaders in {0} seconds", seconds), this);
    SetWarmupDuration(seconds);
}

} // namespace Verrin::Rendering
