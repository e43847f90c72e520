#pragma once
// Raised (on no particular entity) once the death message has been shown long enough.
namespace Verrin::WildWeave::Damage {

struct UserDeathTransitionFinishedEvent {};

} // namespace Verrin::WildWeave::Damage
