#pragma once
#include <cstdint>

namespace Verrin::AI::Actions {

// Running and Paused are the live states; Failed and Success are final.
enum class ActionStatus : int32_t { Failed = 0, Success = 1, Running = 2, Paused = 3 };

} // namespace Verrin::AI::Actions
