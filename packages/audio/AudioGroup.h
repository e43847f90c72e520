#pragma once
// The mixer group a sound is routed to.
#include <cstdint>

namespace Verrin::Audio {

enum class AudioGroup : int32_t { Master = 0, SFX = 1, Music = 2, Dialog = 3, Custom = 4 };

} // namespace Verrin::Audio
