#pragma once
// The standalone headset runtime's display controls: the display frequency it is asked for and the one it
// reports, its fixed foveated rendering level, and its manager object's option to use the runtime's
// recommended anti-aliasing level.
//
// Headless, the runtime is scripted: a request for a frequency it supports switches the display at once,
// one it does not support leaves the reported frequency as it was (it keeps its 72 Hz until asked for
// another supported one). Supported at start: 72, 80, 90 and 120 Hz. The manager object exists only when
// the script says so. Main thread; Reset (tests) restores every default.
#include <cstdint>
#include <vector>

namespace Engine {

enum class FixedFoveatedRenderingLevel : int32_t { Off = 0, Low = 1, Medium = 2, High = 3, HighTop = 4 };

class HeadsetDisplay {
public:
    // The frequency the display runs at, in Hz.
    static float displayFrequency();
    // Asks the runtime for a display frequency; counted in displayFrequencyRequests().
    static void RequestDisplayFrequency(float frequency);
    static int32_t displayFrequencyRequests();
    static const std::vector<float>& supportedDisplayFrequencies();
    static void SetSupportedDisplayFrequencies(std::vector<float> frequencies);

    // ArgumentOutOfRangeException outside Off .. HighTop; nothing changes then.
    static FixedFoveatedRenderingLevel fixedFoveatedRenderingLevel();
    static void SetFixedFoveatedRenderingLevel(FixedFoveatedRenderingLevel level);

    // Whether the runtime's manager object exists, and its recommended anti-aliasing option (kept only
    // while it exists: setting it without a manager is an InvalidOperationException).
    static bool managerExists();
    static void SetManagerExists(bool exists);
    static bool useRecommendedMSAALevel();
    static void SetUseRecommendedMSAALevel(bool use);

    static void Reset();
};

} // namespace Engine
