#pragma once
// How the game is shown: on a flat screen or through one of the headset runtimes.
#include <cstdint>

namespace Verrin::Scene::User {

enum class DisplayMode : int32_t { None = 0, Monitor = 1, Oculus = 2, OpenVR = 3, PSVR = 4 };

} // namespace Verrin::Scene::User
