#include "packages/rendering/EyeVignette.h"

#include "engine/core/EngineState.h"

namespace Verrin::Rendering {

namespace {
struct EyeVignetteStaticState {
    float closedAmount = 0.0f;
    Engine::Color color = Engine::Color(0, 0, 0, 1);
};

EyeVignetteStaticState& EyeVignetteStatics() {
    return Engine::EngineState::Get<EyeVignetteStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

float EyeVignette::ClosedAmount() noexcept { return EyeVignetteStatics().closedAmount; }

void EyeVignette::SetClosedAmount(float value) noexcept { EyeVignetteStatics().closedAmount = value; }

Engine::Color EyeVignette::Color() noexcept { return EyeVignetteStatics().color; }

void EyeVignette::SetColor(Engine::Color value) noexcept { EyeVignetteStatics().color = value; }

void EyeVignette::Reset() noexcept { EyeVignetteStatics() = EyeVignetteStaticState{}; }

} // namespace Verrin::Rendering
