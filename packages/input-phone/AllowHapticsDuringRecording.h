#pragma once
// Letting haptics play while the screen is recorded: nothing to do in this build.
namespace Verrin::Input {

struct AllowHapticsDuringRecording {
    static void SetAllowHaptics() {}
};

} // namespace Verrin::Input
