#pragma once
// The bloom's developer console properties, all on the scene-wide AlphaBloom (AlphaBloom::Instance):
// "alphabloom" (enabled), "alphabloom.downsample", "alphabloom.blurIterations", "alphabloom.intensity",
// "alphabloom.minThreshold" and "alphabloom.maxThreshold" (each end of the window, republished at once),
// "alphabloom.distanceMultiplier", and "AlphaBloomAdd" (the type-wide add-pass switch, which needs no
// instance). Typed alone a property prints "name = value" (booleans True or False); with one word it
// is set: true, false, 1 or 0 for a switch, a whole number from 0 for the downsample and iterations,
// a finite number for the others. Anything else is refused with the property's form and nothing
// changes; without a bloom in the loaded scenes the console says so and nothing changes.
//
// Development runs only (the console's development commands); registered by a load-time hook at
// subsystem registration. Main thread only.
#include <string>
#include <vector>

namespace Verrin::WildWeave::Rendering {

class AlphaBloomCommands {
public:
    AlphaBloomCommands() = delete;

    static constexpr const char* NoInstanceLine = "There is no AlphaBloom in the loaded scenes.";

    // The properties' commands; true when every one is registered after the call.
    static bool RegisterConsoleCommands();
    static void RegisterLoadTimeHooks();
    // The names registered, in the order above.
    static std::vector<std::string> PropertyNames();
};

} // namespace Verrin::WildWeave::Rendering
