#pragma once
// Reads a haptic pattern from the phone's pattern description text: a JSON object whose "Pattern" array
// holds {"Event": {"Time", "EventType", "EventDuration", "EventParameters"}} entries. "HapticTransient"
// and "HapticContinuous" events are read with their "HapticIntensity" and "HapticSharpness" parameters
// (1 and 0.5 when absent); other entries (parameter curves, audio events) are skipped. Malformed text
// is a FormatException naming what is wrong.
#include <string_view>

#include "engine/haptics/PhoneHapticEngine.h"

namespace Verrin::Input::HapticPatternText {

Engine::HapticPattern Parse(std::string_view text);

} // namespace Verrin::Input::HapticPatternText
